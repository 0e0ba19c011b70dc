// SIGTERM and SIGINT end the game the way closing its window does: the event loop quits and
// the program exits with status 0.
#pragma once

#include <QSocketNotifier>
#include <memory>

namespace quorvel::app {

// Needs the Qt application. Its handlers only write a byte to a socket; the event loop reads it
// and quits. While it lives, it owns SIGTERM and SIGINT, unless they came ignored; afterwards
// their earlier actions return.
class QuitOnSignals final {
 public:
  QuitOnSignals();
  ~QuitOnSignals();
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

 private:
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorvel::app
