// The command line: --help and --version answered before any display is opened, the rest ignored.
#include "command_line.hpp"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "board_cursor.hpp"

namespace quorvel::app {

// Works on a list of its own with parse(), which only records what it finds, so nothing is printed
// and the program does not exit here; main acts on the returned Request.
Request read_command_line(int argc, const char* const* argv) {
  QStringList arguments;
  // The program's name at index 0 goes in too, because the parser skips the first entry.
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  // parse() reports unknown options by returning false; they are ignored, and what it did
  // recognise still counts.
  static_cast<void>(parser.parse(arguments));
  // addHelpOption() registers --help-all as an option of its own, so it needs its own test. Help
  // is tested before version, so with both given help wins.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) return Request::help;
  if (parser.isSet(version)) return Request::version;
  return Request::play;
}

namespace {

// The board's keys, one a line, as the board itself lists them.
std::string board_keys() {
  std::string text;
  for (const screen::KeyHelp& key : screen::kBoardKeyHelp) {
    std::string keys(key.keys);
    // Pads to 14 characters but leaves at least one space: 5 characters of keys get 9 spaces, 16
    // get a single one.
    keys.resize(std::max<std::size_t>(keys.size() + 1, 14), ' ');
    text += "  " + keys + std::string(key.does) + "\n";
  }
  return text;
}

}  // namespace

std::string help_text(bool manual_page_installed) {
  return "Usage: quorvel [--help | --version]\n"
         "\n"
         "Quorvel is an arithmetic route puzzle on a U-shaped track of digits: click a route\n"
         "through the revealed columns that counts up to the Score to count, before the\n"
         "150 seconds of the level run out.\n"
         "\n"
         "Keys:\n"
         "  Alt+S  Start the first level\n"
         "  Alt+C  Continue with the next level\n"
         "  Alt+Q  Quit the game and show the solution\n"
         "  Alt+N  New game\n"
         "  P, Pause  Pause the level, and go on from the pause (wherever the keyboard is;\n"
         "            a level pauses by itself, too, when the window is minimised or left)\n"
         "On the board (Tab reaches it after the buttons):\n" +
         board_keys() +
         "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "Any other option or argument is ignored, Qt's own options too.\n"
         "\n"
         "The game needs an X11 or Wayland display. " +
         std::string(manual_page_installed ? "More in its manual page: man 6 quorvel\n"
                                           : "More in README.md, in the game's source tree.\n");
}

// Follows the kernel's link to the running executable, so neither argv[0] nor the working
// directory matters.
bool manual_page_installed() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return false;
  // With the program in /usr/bin and ../share/man as the macro, this is
  // /usr/bin/../share/man/man6.
  const std::filesystem::path folder = program.parent_path() / QUORVEL_MAN_DIR_FROM_BIN / "man6";
  for (const char* name : {"quorvel.6.gz", "quorvel.6"}) {
    // With the error code passed, a missing file gives false instead of throwing, and the next
    // name is tried.
    if (std::filesystem::is_regular_file(folder / name, error)) return true;
  }
  return false;
}

// The newline belongs to the text because main prints it with fputs, which adds none.
std::string version_text() { return std::string("quorvel ") + QUORVEL_VERSION + "\n"; }

}  // namespace quorvel::app
