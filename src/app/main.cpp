// Start-up: the command line, the application with its display, the window with its load event,
// and the event loop until the window closes or the program is told to end.
#include <QApplication>
#include <malloc.h>
#include <cstdio>
#include <string>
#include <thread>

#include "command_line.hpp"
#include "fonts.hpp"
#include "frmmm.hpp"
#include "platform_start.hpp"
#include "quit_signals.hpp"

namespace {

int print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::perror("quorvel: standard output");
    return 1;
  }
  return 0;
}

// The game's threads (Qt's X event reader and D-Bus connection, the search for the faces)
// allocate little, but each would get a malloc arena of its own, whose partly used pages count
// against the program's memory. Set before the first thread starts.
void share_one_heap() {
#ifdef M_ARENA_MAX
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));

  // Answered before anything of the display is touched, so they work without one.
  switch (quorvel::app::read_command_line(argc, argv)) {
    case quorvel::app::Request::help:
      return print(quorvel::app::help_text(quorvel::app::manual_page_installed()));
    case quorvel::app::Request::version:
      return print(quorvel::app::version_text());
    case quorvel::app::Request::play:
      break;
  }

  // The game takes no command line: Qt is handed the program's name alone, so that no option
  // (a window title, a style, a platform) changes what the player gets.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  share_one_heap();
  quorvel::app::PlatformStart platform_start;  // no display: one line and status 1
  QApplication application(qt_argc, qt_argv);
  platform_start.finish();
  const std::jthread faces = quorvel::qt::find_faces_ahead();

  const quorvel::app::QuitOnSignals quit_on_signals;
  quorvel::qt::Frmmm window;
  window.size_for_screen();
  window.show();
  return QApplication::exec();
}
