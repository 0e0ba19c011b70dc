// The four phases: which event leads where, and that what a player cannot do reaches nothing.
#include <gtest/gtest.h>

#include "flow_support.hpp"
#include "play.hpp"

namespace quorvel::flow {
namespace {

using Faults = std::vector<std::string>;
using Move = std::function<bool(HeadlessDriver&)>;

// Drives the game through tables of small moves, each a function that takes the driver and tells
// whether its input was delivered. A row names a setup that brings a fresh driver to some phase
// and an event to try there. Transition rows need the event delivered and then check the phase
// reached; refusal rows need it undelivered and compare snapshots from either side of it. This one
// is the setup for rows that begin in Idle.
bool nothing(HeadlessDriver&) { return true; }
bool start(HeadlessDriver& d) { return d.press(Button::start); }
// The setups chain their steps with &&, so a step that is not delivered skips the rest and the row
// fails at its setup, not at its event.
bool completed_level_1(HeadlessDriver& d) { return start(d) && d.bot_complete_level(); }
bool quit_at_level_1(HeadlessDriver& d) { return start(d) && d.press(Button::quit); }
bool timed_out_at_level_1(HeadlessDriver& d) { return start(d) && tick_times(d, kSecondsPerLevel); }
// Level 43 is the highest whose completion still waits for "&Continue"; completing 44 ends the
// game.
bool at_level_43(HeadlessDriver& d) { return play::to_level(d, 43); }
bool completed_level_43(HeadlessDriver& d) { return at_level_43(d) && d.bot_complete_level(); }

// The button is captured by value, since the move runs long after this call has returned.
Move press(Button button) {
  return [button](HeadlessDriver& d) { return d.press(button); };
}
Move click(Lane lane, int column) {
  return [lane, column](HeadlessDriver& d) { return d.click(lane, column); };
}
// The plain wrappers from here on give driver calls the shape of a move, so that a table row can
// name them.
bool bot(HeadlessDriver& d) { return d.bot_complete_level(); }
bool tick(HeadlessDriver& d) { return d.tick(); }
bool full_countdown(HeadlessDriver& d) { return tick_times(d, kSecondsPerLevel); }

// The setup has to leave the game in the phase the row's name begins with; the test checks only
// that the setup was delivered, not where it led.
struct Transition {
  const char* name;
  Move setup;
  Move event;
  Phase to;
};

// Each event leads to its phase, which shows exactly that phase's buttons, with Tmr2 running
// only while Playing.
TEST(Phases, EveryEventLeadsToThePhaseOfItsTransition) {
  // Completing level 44 has no row here, as the whole-game test plays it.
  const Transition transitions[] = {
      {"Idle, start", nothing, press(Button::start), Phase::playing},
      {"Playing, completion below 44", start, bot, Phase::completed},
      {"Playing, time-out", start, full_countdown, Phase::ended},
      {"Playing, quit", start, press(Button::quit), Phase::ended},
      {"Completed, continue", completed_level_1, press(Button::cont), Phase::playing},
      {"Completed, another completion", completed_level_1, reclick_route_at_column_0, Phase::completed},
      {"Completed, quit", completed_level_1, press(Button::quit), Phase::ended},
      {"Playing at 43, completion", at_level_43, bot, Phase::completed},
      {"Completed at 43, continue", completed_level_43, press(Button::cont), Phase::playing},
      {"Ended by quit, new game", quit_at_level_1, press(Button::newgame), Phase::idle},
      {"Ended by time-out, new game", timed_out_at_level_1, press(Button::newgame), Phase::idle},
  };
  for (const Transition& t : transitions) {
    // A new driver for each row keeps one row's moves out of the next. A failed ASSERT ends the
    // whole table, while a wrong phase is reported and the later rows still run.
    HeadlessDriver d;
    ASSERT_TRUE(t.setup(d)) << t.name;
    ASSERT_TRUE(t.event(d)) << t.name;
    EXPECT_EQ(phase_faults(d, t.to), Faults{}) << t.name;
  }
}

// A second countdown tick is one period away: the 149th tick leaves the game Playing.
TEST(Phases, TheGameIsStillPlayingOneSecondBeforeTheTimeOut) {
  HeadlessDriver d;
  ASSERT_TRUE(start(d));
  // With 150 seconds to a level this delivers 149 ticks, leaving 1 on the clock; the caption
  // carries a leading blank before the digit.
  ASSERT_TRUE(tick_times(d, kSecondsPerLevel - 1));
  EXPECT_EQ(phase_faults(d, Phase::playing), Faults{});
  EXPECT_EQ(caption(d, Family::Lbltime2), " 1");
}

// There is no target phase, because the snapshot comparison already demands that everything stays
// as it was.
struct Refusal {
  const char* name;
  Move setup;
  Move event;
};

// A hidden button, a hidden cell, a tick while Tmr2 is stopped and the bot outside a played
// level are not delivered, and they change nothing at all.
TEST(Phases, WhatAPlayerCannotDoIsNotDeliveredAndChangesNothing) {
  // Level 1 reveals columns 0 and 1, so column 2 is the nearest hidden one. Columns run from 0 to
  // 44, which makes 44 a real but hidden column and 45 one that does not exist.
  const Refusal refusals[] = {
      {"Idle, continue", nothing, press(Button::cont)},
      {"Idle, quit", nothing, press(Button::quit)},
      {"Idle, new game", nothing, press(Button::newgame)},
      {"Idle, tick", nothing, tick},
      {"Idle, cell of column 0", nothing, click(Lane::b, 0)},
      {"Idle, bot", nothing, bot},
      {"Playing, start", start, press(Button::start)},
      {"Playing, continue", start, press(Button::cont)},
      {"Playing, new game", start, press(Button::newgame)},
      {"Playing, cell above the level", start, click(Lane::a, 2)},
      {"Playing, cell of column 44", start, click(Lane::c, 44)},
      {"Playing, no such column", start, click(Lane::b, 45)},
      {"Completed, start", completed_level_1, press(Button::start)},
      {"Completed, new game", completed_level_1, press(Button::newgame)},
      {"Completed, tick", completed_level_1, tick},
      {"Completed, bot", completed_level_1, bot},
      {"Ended, start", quit_at_level_1, press(Button::start)},
      {"Ended, continue", quit_at_level_1, press(Button::cont)},
      {"Ended, quit", quit_at_level_1, press(Button::quit)},
      {"Ended, tick", quit_at_level_1, tick},
      {"Ended, hidden cell of column 0", quit_at_level_1, click(Lane::a, 0)},
      {"Ended, bot", quit_at_level_1, bot},
      {"Ended by time-out, tick", timed_out_at_level_1, tick},
  };
  for (const Refusal& r : refusals) {
    HeadlessDriver d;
    ASSERT_TRUE(r.setup(d)) << r.name;
    // Taken after the setup, so only the event's effects can show up. The snapshot includes the
    // random stream, so a refused move that drew a number would fail even with the board
    // unchanged.
    const Snapshot before = snapshot(d);
    EXPECT_FALSE(r.event(d)) << r.name;
    EXPECT_EQ(first_difference(before, snapshot(d)), "") << r.name;
  }
}

}  // namespace
}  // namespace quorvel::flow
