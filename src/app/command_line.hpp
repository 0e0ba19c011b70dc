// The command line: --help and --version are answered; everything else is ignored.
#pragma once

#include <string>

namespace quorvel::app {

enum class Request { play, help, version };

// Reads argv without touching the display: no Qt application exists yet. Unknown options and
// arguments mean play, as if there were none; a word such as -reverse is one unknown option,
// not the letters -r -e -v ...
Request read_command_line(int argc, const char* const* argv);

// The help ends by pointing to more: the manual page where one is installed with the program,
// else the README of the sources the program was built from.
std::string help_text(bool manual_page_installed);
std::string version_text();  // "quorvel 1.0.0\n"

// Whether the manual page lies where the install puts it, seen from the running program's folder
// (man6/quorvel.6.gz or quorvel.6 under ../share/man, as the build's install layout has it). A
// program run from its build tree has none.
bool manual_page_installed();

}  // namespace quorvel::app
