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

// A pause keeps the part of the second already gone: the seconds count only the time the
// countdown ran, to the millisecond, however many pauses there are and wherever they fall.
TEST(Countdown, APauseKeepsTheFractionOfTheSecond) {
  enum class Op { pause, resume, take };
  struct Step {
    Op op;
    double at;
    int seconds = 0;  // for a take: the seconds it delivers
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // after a start at 0
    double next_delay;        // from the last step
  };
  const std::vector<Case> cases{
      {"paused 0.4 s into a second, the next falls due 0.6 s after going on",
       {{Op::pause, 400}, {Op::resume, 5000}, {Op::take, 5599}, {Op::take, 5600, 1}},
       1000},
      {"nothing falls due while paused",
       {{Op::pause, 400}, {Op::take, 100000}},
       600},
      {"a second due before the pause and not yet taken is taken on going on",
       {{Op::pause, 1500}, {Op::resume, 9000}, {Op::take, 9000, 1}},
       500},
      {"ten pauses of 0.1 s each push the first second on by one",
       {{Op::pause, 100}, {Op::resume, 200}, {Op::pause, 300}, {Op::resume, 400}, {Op::pause, 500},
        {Op::resume, 600}, {Op::pause, 700}, {Op::resume, 800}, {Op::pause, 900}, {Op::resume, 1000},
        {Op::pause, 1100}, {Op::resume, 1200}, {Op::pause, 1300}, {Op::resume, 1400}, {Op::pause, 1500},
        {Op::resume, 1600}, {Op::pause, 1700}, {Op::resume, 1800}, {Op::pause, 1900}, {Op::resume, 2000},
        {Op::take, 1999}, {Op::take, 2000, 1}},
       1000},
      {"pausing twice keeps the first pause's moment",
       {{Op::pause, 250}, {Op::pause, 900}, {Op::resume, 1000}, {Op::take, 1749}, {Op::take, 1750, 1}},
       1000},
      {"going on without a pause changes nothing",
       {{Op::resume, 500}, {Op::take, 1000, 1}},
       1000},
      {"a pause in the last second of 150",
       {{Op::take, 149000, 149}, {Op::pause, 149999}, {Op::resume, 200000}, {Op::take, 200000},
        {Op::take, 200001, 1}},
       1000},
  };
  for (const Case& c : cases) {
    Countdown countdown;
    countdown.start(0);
    for (const Step& step : c.steps) {
      if (step.op == Op::pause) countdown.pause(step.at);
      if (step.op == Op::resume) countdown.resume(step.at);
      if (step.op != Op::take) continue;
      int seconds = 0;
      while (countdown.take_due(step.at)) ++seconds;
      EXPECT_EQ(seconds, step.seconds) << c.what << " at " << step.at;
    }
    EXPECT_DOUBLE_EQ(countdown.delay_to_next(c.steps.back().at), c.next_delay) << c.what;
  }
  Countdown restarted;
  restarted.start(0);
  restarted.pause(100);
  restarted.start(1000);
  EXPECT_FALSE(restarted.paused());
  EXPECT_TRUE(restarted.take_due(2000));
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
