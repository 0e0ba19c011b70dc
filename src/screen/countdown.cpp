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
  started_ms_ = now_ms;
  delivered_ = 0;
}

bool Countdown::take_due(double now_ms) {
  if (!running_ || now_ms < next_due()) return false;
  ++delivered_;
  return true;
}

double Countdown::delay_to_next(double now_ms) const { return std::max(0.0, next_due() - now_ms); }

}  // namespace quorvel::screen
