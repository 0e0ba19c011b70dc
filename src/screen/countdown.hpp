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
  void stop() {
    running_ = false;
    paused_ = false;
  }
  bool running() const { return running_; }

  // A running countdown stands still from `now_ms` until resume(): the time in between is not
  // counted, and the part of the current second already gone is kept, so a pause 400 ms into a
  // second has the next second fall due 600 ms after going on. Pausing twice, or resuming what
  // does not stand, does nothing.
  void pause(double now_ms);
  void resume(double now_ms);
  bool paused() const { return paused_; }

  // Takes the next second that is due by `now_ms` and not yet delivered, if there is one; none
  // while paused.
  bool take_due(double now_ms);
  // Milliseconds from `now_ms` until the next second falls due; 0 when one is due already.
  // While paused, what will be left of the current second on going on.
  double delay_to_next(double now_ms) const;

 private:
  double next_due() const { return started_ms_ + static_cast<double>(delivered_ + 1) * kSecondMs; }

  bool running_ = false;
  bool paused_ = false;
  double started_ms_ = 0;  // moved on by each pause's length, so only the time unpaused counts
  double paused_ms_ = 0;   // when the pause began
  long delivered_ = 0;
};

}  // namespace quorvel::screen
