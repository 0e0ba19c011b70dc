// The game's window on a board that is the same at every run (its churn clock frozen), for the
// checks that play a level by fixed keys over AT-SPI: a random board may complete a level on a
// key the check means to be refused.
#include <QApplication>

#include "frmmm.hpp"

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication application(argc, argv);
  quorvel::qt::Frmmm window(quorvel::ChurnClock::frozen());
  window.size_for_screen();
  window.show();
  return QApplication::exec();
}
