// The countdown's clock: every second that fell due since the countdown started is counted, one
// by one, whenever the front end's timer fires, and the timer is armed for the next second.
#include <gtest/gtest.h>

#include <vector>

#include "countdown.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordedBoard;

TEST(Countdown, DeliversEverySecondDueOneByOne) {
  struct Case {
    const char* what;
    std::vector<double> fired_at;  // timer events after a start at 0
    int seconds;                   // seconds delivered by all of them
    double next_delay;             // from the last of them
  };
  const std::vector<Case> cases{
      {"a timer a little early delivers nothing", {999.5}, 0, 0.5},
      {"on time, one second", {1000}, 1, 1000},
      {"late timers catch up", {1000, 3500}, 3, 500},
      {"a background tab's one late event", {150000}, 150, 1000},
      {"twice at the same moment counts once", {2000, 2000}, 2, 1000},
  };
  for (const Case& c : cases) {
    Countdown countdown;
    countdown.start(0);
    int seconds = 0;
    for (const double at : c.fired_at) {
      while (countdown.take_due(at)) ++seconds;
    }
    EXPECT_EQ(seconds, c.seconds) << c.what;
    EXPECT_DOUBLE_EQ(countdown.delay_to_next(c.fired_at.back()), c.next_delay) << c.what;
  }
  Countdown stopped;
  stopped.start(0);
  stopped.stop();
  EXPECT_FALSE(stopped.take_due(5000));
}

// The controller keeps that clock for every front end: a level started at 10 s, then the timer's
// arrivals. The seconds left, and the delay the timer is armed with, after each.
TEST(BoardControllerClock, TimerArrivalsCountTheSecondsSinceTheLevelStarted) {
  struct Arrival {
    double at_ms;
    int counted;   // seconds counted by this arrival
    double armed;  // the delay armed after it; -1 for none
  };
  struct Case {
    const char* what;
    std::vector<Arrival> arrivals;
    int timeleft;
  };
  const std::vector<Case> cases{
      {"on time", {{11000, 1, 1000}, {12000, 1, 1000}, {13000, 1, 1000}}, 147},
      {"late by 2.5 s", {{11000, 1, 1000}, {14500, 3, 500}, {15000, 1, 1000}}, 145},
      {"early", {{10999, 0, 1}, {11000, 1, 1000}}, 149},
      {"a suspend of a minute", {{70000, 60, 1000}}, 90},
      {"past the level's end", {{200000, 150, -1}}, 0},
  };
  for (const Case& c : cases) {
    RecordedBoard d;
    d.now_ms = 10000;
    ASSERT_TRUE(d.controller.press(Button::start));
    EXPECT_DOUBLE_EQ(d.host.armed, 1000) << c.what;
    for (const Arrival& arrival : c.arrivals) {
      d.now_ms = arrival.at_ms;
      EXPECT_EQ(d.controller.countdown_fired(), arrival.counted) << c.what << " at " << arrival.at_ms;
      EXPECT_DOUBLE_EQ(d.host.armed, arrival.armed) << c.what << " at " << arrival.at_ms;
    }
    EXPECT_EQ(d.state().timeleft, c.timeleft) << c.what;
  }
}

// A timer event already on its way when the countdown stopped counts nothing and arms nothing;
// the next level counts from its own start, not from the first level's.
TEST(BoardControllerClock, AfterAStopTheNextLevelCountsFromItsOwnStart) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  d.now_ms = 2500;
  ASSERT_EQ(d.controller.countdown_fired(), 2);
  for (int column = d.state().level; column >= 0; --column) ASSERT_TRUE(d.controller.click(d.route(column), column));
  EXPECT_DOUBLE_EQ(d.host.armed, -1);
  d.host.clear();
  d.now_ms = 9000;
  EXPECT_EQ(d.controller.countdown_fired(), 0);
  EXPECT_TRUE(d.host.starting("countdown").empty());

  d.now_ms = 20000;
  ASSERT_TRUE(d.controller.press(Button::cont));
  EXPECT_DOUBLE_EQ(d.host.armed, 1000);
  d.now_ms = 20999;
  EXPECT_EQ(d.controller.countdown_fired(), 0);
  d.now_ms = 21000;
  EXPECT_EQ(d.controller.countdown_fired(), 1);
  EXPECT_EQ(d.state().timeleft, kSecondsPerLevel - 1);
}

}  // namespace
}  // namespace quorvel::screen
