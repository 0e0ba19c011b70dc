// The churn: the stream advances by one value for every whole 2 ms since the window was created.
// Instead of waking every 2 ms, the pending ticks are counted and skipped at the start of each
// event, which consumes exactly what a perfect 2 ms timer would and costs nothing while idle.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace quorvel {

class ChurnClock {
 public:
  using Now = std::function<std::chrono::nanoseconds()>;
  static constexpr std::chrono::milliseconds kTick{2};

  // A clock that reads the monotonic system clock; creation is the window's creation.
  static ChurnClock steady();
  // A clock that never moves: the same presses always give the same levels.
  static ChurnClock frozen();
  // A clock read through any function, for tests that move time by hand.
  explicit ChurnClock(Now now);

  // Whole ticks elapsed since creation and not yet taken; taking them marks them consumed.
  std::uint64_t take_pending_ticks();

 private:
  Now now_;
  std::chrono::nanoseconds start_;
  std::uint64_t consumed_ = 0;
};

}  // namespace quorvel
