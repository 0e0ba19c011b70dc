// Countdown and scoring: time-out, the seconds left at a completion, which scores once, quitting.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "flow_support.hpp"
#include "play.hpp"
#include "invariants.hpp"

namespace quorvel::flow {
namespace {

using Faults = std::vector<std::string>;

constexpr int kSecondsLeft = 37;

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

// Lanes a and c are not neighbours: with column k + 1 highlighted in one, a click on the other
// at column k is refused.
Lane far_lane(Lane lane) { return lane == Lane::a ? Lane::c : Lane::a; }

struct FurtherClicks {
  const char* name;
  // The clicks after the first completion of level 3; each row ends on the computer's route
  // again, so the completion test passes once more with its last click.
  std::function<std::vector<std::pair<Lane, int>>(const HeadlessDriver&)> clicks;
};

// A level's points are given once. While it waits for "&Continue" the cells stay clickable and
// the route and total follow them, but completing it again adds nothing and changes nothing
// the player sees: the score, the clock, the messages and the buttons stay as the first
// completion left them.
TEST(Scoring, FurtherCompletionsOfACompletedLevelScoreNothing) {
  const auto r = [](const HeadlessDriver& d, int column) { return std::pair{route_lane(d, column), column}; };
  const FurtherClicks rows[] = {
      {"column 0's highlighted cell again", [&](const HeadlessDriver& d) { return std::vector{r(d, 0)}; }},
      {"a refused click on column 0",
       [](const HeadlessDriver& d) { return std::vector{std::pair{far_lane(route_lane(d, 1)), 0}}; }},
      {"cut back to column 2, then down the route again",
       [&](const HeadlessDriver& d) { return std::vector{r(d, 2), r(d, 1), r(d, 0)}; }},
      {"another lane of the last column, then the route from the top",
       [&](const HeadlessDriver& d) {
         const std::pair other{route_lane(d, 3) == Lane::b ? Lane::a : Lane::b, 3};
         return std::vector{other, r(d, 3), r(d, 2), r(d, 1), r(d, 0)};
       }},
  };
  constexpr int kLevel = 3;
  for (const FurtherClicks& row : rows) {
    // A game whose route leaves column 1 in an outer lane, so that column 0 has a refused lane.
    StartedGame game = start_when([](const HeadlessDriver& d) { return route_lane(d, 1) != Lane::b; });
    ASSERT_NE(game.driver, nullptr);
    HeadlessDriver& d = *game.driver;
    ASSERT_TRUE(play::onward_to_level(d, kLevel)) << row.name;
    ASSERT_TRUE(tick_times(d, kSecondsPerLevel - kSecondsLeft));
    const std::int16_t before_score = d.state().score;
    ASSERT_TRUE(d.bot_complete_level());
    ASSERT_EQ(d.state().score, before_score + kSecondsLeft) << row.name;
    const Snapshot completed = snapshot(d);
    reliability::InvariantChecker checker;
    ASSERT_EQ(checker.check(d.board(), d.state()), Faults{}) << row.name;

    for (const auto& [lane, column] : row.clicks(d)) {
      ASSERT_TRUE(d.click(lane, column)) << row.name;
      EXPECT_EQ(checker.check(d.board(), d.state()), Faults{}) << row.name;
      EXPECT_EQ(phase_faults(d, Phase::completed), Faults{}) << row.name;
      EXPECT_EQ(d.state().score, completed.state.score) << row.name;
      EXPECT_EQ(d.state().timeleft, kSecondsPerLevel) << row.name;
    }
    EXPECT_EQ(flag(d, 0), 1) << row.name;
    EXPECT_EQ(d.state().total, *d.state().target) << row.name;
    EXPECT_EQ(first_difference(completed, snapshot(d)), "") << row.name;
  }
}

// Each level scores once, so a game's score tops out at 44 x 150 whatever the player does while
// a level waits: the 16-bit limit of 32767 is out of reach. A whole game without a tick, column 0
// clicked again and again at every level, ends at the completion of level 44 with 6600.
TEST(Scoring, AWholeGameOfRepeatedCompletionsScoresEachLevelOnce) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  for (int level = kFirstLevel; level < kLastLevel; ++level) {
    ASSERT_TRUE(d.bot_complete_level());
    for (int again = 0; again < 6; ++again) ASSERT_TRUE(reclick_route_at_column_0(d));
    ASSERT_EQ(d.state().score, level * kSecondsPerLevel) << "level " << level;
    ASSERT_TRUE(d.press(Button::cont));
  }
  ASSERT_TRUE(d.bot_complete_level());
  EXPECT_EQ(phase_faults(d, Phase::ended), Faults{});
  EXPECT_TRUE(shown(d, Family::Lbllevelcomp));
  EXPECT_TRUE(shown(d, Family::Lblpeliloppu));
  EXPECT_EQ(d.state().score, kLastLevel * kSecondsPerLevel);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 6600");
}

// "&Quit" while Completed hides "&Continue" and "Level completed!" and shows the solution
// without "Game over!"; the time labels go, the level, score and target labels stay.
TEST(Scoring, QuitWhileCompletedShowsTheSolutionWithoutGameOver) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, 2));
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
  ASSERT_TRUE(play::to_level(d, 3));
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
