// Seconds of the countdown counted from its start, not from the last timer event.
#include "countdown.hpp"

#include <algorithm>

namespace quorvel::web {

void Countdown::start(double now_ms) {
  running_ = true;
  started_ms_ = now_ms;
  delivered_ = 0;
}

bool Countdown::take_due(double now_ms) {
  if (!running_) return false;
  const double next_due = started_ms_ + static_cast<double>(delivered_ + 1) * kSecondMs;
  if (now_ms < next_due) return false;
  ++delivered_;
  return true;
}

double Countdown::delay_to_next(double now_ms) const {
  const double next_due = started_ms_ + static_cast<double>(delivered_ + 1) * kSecondMs;
  return std::max(0.0, next_due - now_ms);
}

}  // namespace quorvel::web
