// The command line: --help and --version are answered; everything else is ignored.
#pragma once

#include <string>

namespace quorvel::app {

enum class Request { play, help, version };

// Reads argv without touching the display: no Qt application exists yet. Unknown options and
// arguments mean play, as if there were none; a word such as -reverse is one unknown option,
// not the letters -r -e -v ...
Request read_command_line(int argc, const char* const* argv);

std::string help_text();
std::string version_text();  // "quorvel 1.0.0\n"

}  // namespace quorvel::app
