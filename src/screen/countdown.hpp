// The countdown's clock, the same for every front end: seconds counted from the countdown's
// start, not from the last timer event, and every second that fell due delivered one by one,
// however late the front end's one timer fires. A loaded machine, a background tab or a suspend
// fire timers late or seldom, and a level still lasts its 150 real seconds.
#pragma once

#include <chrono>
#include <functional>

namespace quorvel::screen {

// Milliseconds of a monotonic clock; only differences between readings count.
using MonotonicClock = std::function<double()>;
// The system's monotonic clock (performance.now() in a browser).
MonotonicClock steady_clock_ms();

class Countdown {
 public:
  static constexpr double kSecondMs = 1000;

  // Starts counting at `now_ms`; the first second falls due one second later.
  void start(double now_ms);
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // Takes the next second that is due by `now_ms` and not yet delivered, if there is one.
  bool take_due(double now_ms);
  // Milliseconds from `now_ms` until the next second falls due; 0 when one is due already.
  double delay_to_next(double now_ms) const;

 private:
  double next_due() const { return started_ms_ + static_cast<double>(delivered_ + 1) * kSecondMs; }

  bool running_ = false;
  double started_ms_ = 0;
  long delivered_ = 0;
};

}  // namespace quorvel::screen
