// The countdown as a page runs it: one timer for the next due second, and every second that fell
// due since the countdown started delivered one by one, however late the timer fires. A
// background tab fires timers late or seldom, and a level still lasts its 150 real seconds.
#pragma once

namespace quorvel::web {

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
  bool running_ = false;
  double started_ms_ = 0;
  long delivered_ = 0;
};

}  // namespace quorvel::web
