// Seconds of the countdown counted from its start, not from the last timer event.
#include "countdown.hpp"

#include <algorithm>

namespace quorvel::screen {

MonotonicClock steady_clock_ms() {
  return [] {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
  };
}

void Countdown::start(double now_ms) {
  running_ = true;
  paused_ = false;
  started_ms_ = now_ms;
  delivered_ = 0;
}

void Countdown::pause(double now_ms) {
  if (!running_ || paused_) return;
  paused_ = true;
  paused_ms_ = now_ms;
}

void Countdown::resume(double now_ms) {
  // No check of running_ is needed, since start() and stop() both clear paused_.
  if (!paused_) return;
  paused_ = false;
  // Started at 0, paused at 400 and resumed at 5000, the start becomes 4600 and the next second
  // falls due at 5600.
  started_ms_ += std::max(0.0, now_ms - paused_ms_);
}

bool Countdown::take_due(double now_ms) {
  if (!running_ || paused_ || now_ms < next_due()) return false;
  // Called repeatedly at 3500 ms after the start, this succeeds three times, then fails.
  ++delivered_;
  return true;
}

double Countdown::delay_to_next(double now_ms) const {
  // While paused, now_ms is ignored, so the delay stays constant.
  return std::max(0.0, next_due() - (paused_ ? paused_ms_ : now_ms));
}

}  // namespace quorvel::screen
