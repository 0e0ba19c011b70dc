// Countdown and scoring: time-out, the seconds left at a completion, re-completions, quitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow_support.hpp"

namespace quorvel::flow {
namespace {

using Faults = std::vector<std::string>;

constexpr int kSecondsLeft = 37;
constexpr int kLargestScore = 32767;

// Without a completion the 150th tick writes " 0" and ends the game: "Game over!", the solution
// and "&New game", with the time labels still shown and the score kept.
TEST(Scoring, TheLastSecondOfTheCountdownEndsTheGame) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(tick_times(d, kSecondsPerLevel));
  EXPECT_EQ(d.state().timeleft, 0);
  EXPECT_EQ(caption(d, Family::Lbltime2), " 0");
  EXPECT_TRUE(shown(d, Family::Lbltime1));
  EXPECT_TRUE(shown(d, Family::Lbltime2));
  EXPECT_TRUE(shown(d, Family::Lblpeliloppu));
  EXPECT_FALSE(shown(d, Family::Lbllevelcomp));
  EXPECT_EQ(phase_faults(d, Phase::ended), Faults{});
  EXPECT_EQ(solution_overlay_faults(d, kFirstLevel), Faults{});
  EXPECT_EQ(caption(d, Family::Lblscore2), " 0");
}

// A completion with 37 seconds left adds 37 and leaves " 37" on the clock; "&Continue" then
// shows " 150" and the countdown runs again from there.
TEST(Scoring, CompletionAddsTheSecondsLeftAndContinueRestartsTheClock) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(tick_times(d, kSecondsPerLevel - kSecondsLeft));
  ASSERT_TRUE(d.bot_complete_level());
  EXPECT_EQ(d.state().score, kSecondsLeft);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 37");
  EXPECT_EQ(caption(d, Family::Lbltime2), " 37");
  EXPECT_TRUE(shown(d, Family::Cmdcont));
  ASSERT_TRUE(d.press(Button::cont));
  EXPECT_EQ(caption(d, Family::Lbltime2), " 150");
  EXPECT_EQ(d.state().score, kSecondsLeft);
  ASSERT_TRUE(d.tick());
  EXPECT_EQ(caption(d, Family::Lbltime2), " 149");
}

// Kept as designed: a further click that passes the completion test again runs the completion
// again and adds 150, not the seconds that were left; the clock label keeps the old seconds.
TEST(Scoring, AnotherCompletionWhileCompletedAdds150) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(tick_times(d, kSecondsPerLevel - kSecondsLeft));
  ASSERT_TRUE(d.bot_complete_level());
  ASSERT_TRUE(reclick_route_at_column_0(d));
  EXPECT_EQ(d.state().score, kSecondsLeft + kSecondsPerLevel);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 187");
  EXPECT_EQ(caption(d, Family::Lbltime2), " 37");
  EXPECT_EQ(phase_faults(d, Phase::completed), Faults{});
}

// The 16-bit score stops at 32767 however often the level is completed again, and shows it.
TEST(Scoring, RepeatedCompletionsSaturateTheScoreAt32767) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(d.bot_complete_level());
  int expected = kSecondsPerLevel;
  for (int completion = 2; completion <= 250; ++completion) {
    ASSERT_TRUE(reclick_route_at_column_0(d));
    expected = std::min(expected + kSecondsPerLevel, kLargestScore);
    ASSERT_EQ(d.state().score, expected) << "completion " << completion;
  }
  EXPECT_EQ(d.state().score, kLargestScore);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 32767");
}

// "&Quit" while Completed hides "&Continue" and "Level completed!" and shows the solution
// without "Game over!"; the time labels go, the level, score and target labels stay.
TEST(Scoring, QuitWhileCompletedShowsTheSolutionWithoutGameOver) {
  HeadlessDriver d;
  ASSERT_TRUE(play_to_level(d, 2));
  ASSERT_TRUE(d.bot_complete_level());
  ASSERT_TRUE(d.press(Button::quit));
  EXPECT_EQ(phase_faults(d, Phase::ended), Faults{});
  EXPECT_FALSE(shown(d, Family::Cmdcont));
  EXPECT_FALSE(shown(d, Family::Lbllevelcomp));
  EXPECT_FALSE(shown(d, Family::Lblpeliloppu));
  EXPECT_FALSE(shown(d, Family::Lbltime1));
  EXPECT_FALSE(shown(d, Family::Lbltime2));
  for (const Family label : {Family::Lbllevel1, Family::Lbllevel2, Family::Lblscore1, Family::Lblscore2,
                             Family::Lbltavoite1, Family::Lbltavoite2}) {
    EXPECT_TRUE(shown(d, label)) << family_name(label);
  }
  EXPECT_EQ(solution_overlay_faults(d, 2), Faults{});
}

// A new game's score label shows " 0" until its first completion, whatever the last game scored.
TEST(Scoring, ANewGameStartsFromScoreZero) {
  HeadlessDriver d;
  ASSERT_TRUE(play_to_level(d, 3));
  ASSERT_GT(d.state().score, 0);
  ASSERT_TRUE(d.press(Button::quit));
  ASSERT_TRUE(d.press(Button::newgame));
  ASSERT_TRUE(d.press(Button::start));
  EXPECT_EQ(d.state().score, 0);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 0");
  EXPECT_EQ(caption(d, Family::Lbllevel2), " 1");
  EXPECT_EQ(caption(d, Family::Lbltime2), " 150");
  EXPECT_EQ(revealed_board_faults(d, kFirstLevel), Faults{});
}

}  // namespace
}  // namespace quorvel::flow
