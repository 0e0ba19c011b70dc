// The game's window on a board that is the same at every run (its churn clock frozen), for the
// checks that play a level by fixed keys over AT-SPI: a random board may complete a level on a
// key the check means to be refused. Its countdown's clock stands still but where F9 moves it:
// on to the next of the clock's milestones (60, 30 and 10 seconds left), and its timer fires, so
// that the check hears a milestone at once and at the same second every run.
#include <QApplication>
#include <QKeyEvent>
#include <array>

#include "frmmm.hpp"

namespace {

double clock_ms = 0;  // the countdown's clock: only F9 moves it

// F9, wherever the keyboard is, moves the clock on to the next milestone of a level played.
class MilestoneKey final : public QObject {
 public:
  explicit MilestoneKey(quorvel::qt::Frmmm& window) : window_(window) {}

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F9) {
      return QObject::eventFilter(watched, event);
    }
    const int timeleft = window_.game().state().timeleft;
    for (const int milestone : std::array{60, 30, 10}) {
      if (milestone >= timeleft) continue;
      clock_ms += 1000.0 * (timeleft - milestone);
      window_.controller().countdown_fired();
      break;
    }
    return true;
  }

  quorvel::qt::Frmmm& window_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  QApplication application(argc, argv);
  quorvel::qt::Frmmm window(quorvel::ChurnClock::frozen(), [] { return clock_ms; });
  MilestoneKey milestone_key(window);
  application.installEventFilter(&milestone_key);
  window.size_for_screen();
  window.show();
  return QApplication::exec();
}
