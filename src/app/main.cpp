// Start-up: the application, the window with its load event, and the event loop until it closes.
#include <QApplication>

#include "frmmm.hpp"

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvel.Quorvel"));
  QApplication application(argc, argv);
  quorvel::screen::Frmmm window;
  window.show();
  return QApplication::exec();
}
