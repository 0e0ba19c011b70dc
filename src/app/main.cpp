// Start-up: the application, the window with its load event, and the event loop until it closes.
#include <QApplication>

#include "frmmm.hpp"

int main(int /*argc*/, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
  // The game takes no command line: Qt is handed the program's name alone, so that no option
  // (a window title, a style, a platform) changes what the player gets.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication application(qt_argc, qt_argv);
  quorvel::qt::Frmmm window;
  window.show();
  return QApplication::exec();
}
