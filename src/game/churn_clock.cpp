// Counting the churn's 2 ms ticks from a clock.
#include "churn_clock.hpp"

#include <utility>

namespace quorvel {

ChurnClock ChurnClock::steady() {
  return ChurnClock([] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  });
}

ChurnClock ChurnClock::frozen() {
  return ChurnClock([] { return std::chrono::nanoseconds{0}; });
}

ChurnClock::ChurnClock(Now now) : now_(std::move(now)), start_(now_()) {}

std::uint64_t ChurnClock::take_pending_ticks() {
  const auto elapsed = now_() - start_;
  if (elapsed.count() <= 0) return 0;  // a clock that stepped back owes nothing
  const auto ticks = static_cast<std::uint64_t>(elapsed / kTick);
  if (ticks <= consumed_) return 0;
  const std::uint64_t pending = ticks - consumed_;
  consumed_ = ticks;
  return pending;
}

}  // namespace quorvel
