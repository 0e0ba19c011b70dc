// The invariant checker itself: it must notice each kind of fault, or the soak proves nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "invariants.hpp"
#include "number_text.hpp"
#include "play.hpp"
#include "player_events.hpp"

namespace quorvel::reliability {
namespace {

using screen::ElementModel;
using screen::HeadlessDriver;

struct Corruption {
  const char* name;
  const char* rule;  // part of the text of the fault that must be reported
  std::function<void(ElementModel&, GameState&)> apply;
};

// Level 3 being played, with the route highlighted in columns 3 and 2 only.
class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(play::to_level(driver_, 3));
    for (int step = 0; step < 2; ++step) {
      const PlayerEvent click = route_step(driver_);
      ASSERT_TRUE(driver_.click(click.lane, click.column));
    }
    ASSERT_EQ(driver_.phase(), Phase::playing);
  }

  Lane lane_beside_route(int column) const {
    const auto lane = driver_.state().route[static_cast<std::size_t>(column)];
    return lane == Lane::b ? Lane::a : Lane::b;
  }

  // The checker's faults for a corrupted copy, after it has seen the sound state once.
  std::vector<std::string> faults_after(const Corruption& corruption) const {
    InvariantChecker checker;
    EXPECT_TRUE(checker.check(driver_.board(), driver_.state()).empty());
    ElementModel board = driver_.board();
    GameState state = driver_.state();
    corruption.apply(board, state);
    return checker.check(board, state);
  }

  HeadlessDriver driver_;
};

bool mentions(const std::vector<std::string>& faults, const std::string& rule) {
  for (const std::string& fault : faults) {
    if (fault.find(rule) != std::string::npos) return true;
  }
  return false;
}

// Each corruption of the board or the state is reported under its own rule.
TEST_F(CheckerTest, ReportsEveryKindOfCorruption) {
  const Lane beside = lane_beside_route(3);
  const std::vector<Corruption> corruptions = {
      {"second highlight in a column", "at most one highlight per column",
       [&](ElementModel& b, GameState&) { b.set_back_colour(playable_cell(beside, 3), kPureGreen); }},
      {"highlight above the level", "no highlight above the level",
       [](ElementModel& b, GameState&) { b.set_back_colour(playable_cell(Lane::b, 4), kPureGreen); }},
      {"highlight with a hole", "one piece from the level down",
       [](ElementModel& b, GameState&) { b.set_back_colour(playable_cell(Lane::b, 0), kPureGreen); }},
      {"lane a beside lane c", "highlighted neighbours are adjacent",
       [](ElementModel& b, GameState&) {
         for (const Lane lane : kAllLanes) {
           b.set_back_colour(playable_cell(lane, 3), lane == Lane::a ? kPureGreen : kButtonFace);
           b.set_back_colour(playable_cell(lane, 2), lane == Lane::c ? kPureGreen : kButtonFace);
         }
       }},
      {"caption off its digit", "caption equals the stored digit",
       [](ElementModel& b, GameState& s) { b.set_caption(playable_cell(Lane::a, 1), s.numba[1] == 9 ? " 8" : " 9"); }},
      {"sign off its operator", "sign captions equal the operators",
       [](ElementModel& b, GameState& s) { b.set_caption(outer_sign(2), s.oper[2] == Operator::add ? "-" : "+"); }},
      {"line beyond the level", "connector lines match the level",
       [](ElementModel& b, GameState&) { b.show(connector(last_line_of_level(3) + 1)); }},
      {"overlay over a playable cell", "never both shown",
       [](ElementModel& b, GameState&) { b.show(overlay_cell(Lane::c, 0)); }},
      {"start shown during play", "tell one phase",
       [](ElementModel& b, GameState&) { b.show(single(Family::Cmdstart)); }},
      {"countdown stopped during play", "tell one phase",
       [](ElementModel& b, GameState&) { b.set_countdown_running(false); }},
      {"route from lane a to lane c", "route steps to an adjacent lane",
       [](ElementModel&, GameState& s) { s.route[10] = Lane::a, s.route[11] = Lane::c; }},
      {"digit out of range", "digits in 0..9", [](ElementModel&, GameState& s) { s.numbc[40] = 10; }},
      {"click flag out of range", "clicked is 0 or 1", [](ElementModel&, GameState& s) { s.clicked[0] = 2; }},
      {"too much time", "timeleft in 0..150", [](ElementModel&, GameState& s) { s.timeleft = 151; }},
      {"score falls", "the score never falls", [](ElementModel&, GameState& s) { s.score = -1; }},
      {"level skips ahead", "the level steps up by one", [](ElementModel&, GameState& s) { s.level = 4; }},
      {"target changes mid-level", "the target stays", [](ElementModel&, GameState& s) { s.target = -7; }},
  };
  for (const Corruption& corruption : corruptions) {
    EXPECT_TRUE(mentions(faults_after(corruption), corruption.rule)) << corruption.name;
  }
}

// The sound state passes, and the checks and limits are counted.
TEST_F(CheckerTest, SoundStatePassesAndIsCounted) {
  InvariantChecker checker;
  EXPECT_TRUE(checker.check(driver_.board(), driver_.state()).empty());
  EXPECT_TRUE(checker.check(driver_.board(), driver_.state()).empty());
  EXPECT_EQ(checker.checks_made(), 2u);
}

// The game's own phase is checked against the one the buttons and the countdown show.
TEST_F(CheckerTest, TheWidgetsShowTheGamesPhase) {
  constexpr const char* kRule = "show the game's phase";
  for (const Phase said : {Phase::idle, Phase::playing, Phase::completed, Phase::ended}) {
    InvariantChecker checker;
    EXPECT_EQ(mentions(checker.check(driver_.board(), driver_.state(), said), kRule), said != Phase::playing)
        << phase_name(said);
  }
}

// Summing the counts of two runs adds each count to its own and to no other; the highest score
// is the higher of the two.
TEST(LimitCounts, SumAddsEachCountToItsOwn) {
  LimitCounts total{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  total += LimitCounts{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
  EXPECT_EQ(describe(total), describe(LimitCounts{100, 202, 303, 404, 505, 606, 707, 808, 909, 1010}));
  total += LimitCounts{7};
  EXPECT_EQ(total.highest_score, 100u);
}

// A board of each phase passes the button rules of its own phase and of no other.
TEST(PhaseFaults, EachBoardShowsExactlyItsOwnPhase) {
  
  HeadlessDriver d;
  std::vector<std::pair<Phase, ElementModel>> boards{{Phase::idle, d.board()}};
  ASSERT_TRUE(d.press(Button::start));
  boards.emplace_back(Phase::playing, d.board());
  ASSERT_TRUE(d.bot_complete_level());
  boards.emplace_back(Phase::completed, d.board());
  ASSERT_TRUE(d.press(Button::quit));
  boards.emplace_back(Phase::ended, d.board());
  for (const auto& [shown, board] : boards) {
    for (const Phase asked : {Phase::idle, Phase::playing, Phase::completed, Phase::ended}) {
      EXPECT_EQ(phase_faults(board, asked).empty(), asked == shown)
          << phase_name(shown) << " board checked as " << phase_name(asked);
    }
  }
}

// The score grows only when a level is first completed, by at most 150: a planted state in which
// a repeated completion, a moment of play or a first completion scored wrongly is reported, and
// the real first completion is not.
TEST(ScoreRule, OnlyTheFirstCompletionOfALevelScores) {
  constexpr const char* kRule = "the score grows only when a level is first completed";
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const ElementModel playing_board = d.board();
  const GameState playing = d.state();
  ASSERT_TRUE(d.bot_complete_level());
  ASSERT_EQ(d.state().score, kSecondsPerLevel);

  // The state after `before`, its score raised by `points` and shown on the board.
  const auto scored = [](const ElementModel& board, const GameState& state, int points) {
    std::pair<ElementModel, GameState> after{board, state};
    after.second.score = static_cast<std::int16_t>(state.score + points);
    after.first.set_caption(single(Family::Lblscore2), number_text(std::int64_t{after.second.score}));
    return after;
  };
  struct Sequence {
    const char* name;
    std::pair<ElementModel, GameState> before;
    std::pair<ElementModel, GameState> after;
    bool caught;
  };
  const Sequence sequences[] = {
      {"the first completion", {playing_board, playing}, {d.board(), d.state()}, false},
      {"a repeated completion scored 150", {d.board(), d.state()}, scored(d.board(), d.state(), kSecondsPerLevel), true},
      {"a point during play", {playing_board, playing}, scored(playing_board, playing, 1), true},
      {"a first completion over 150", {playing_board, playing}, scored(d.board(), playing, kSecondsPerLevel + 1), true},
  };
  for (const Sequence& sequence : sequences) {
    InvariantChecker checker;
    ASSERT_TRUE(checker.check(sequence.before.first, sequence.before.second).empty()) << sequence.name;
    EXPECT_EQ(mentions(checker.check(sequence.after.first, sequence.after.second), kRule), sequence.caught)
        << sequence.name;
  }
}

// Clicks on hidden cells, presses of hidden buttons and seconds while the countdown is stopped
// reach nothing and change nothing; only what reached the game is counted as delivered.
TEST(EventRunner, HiddenElementsReachNothing) {
  EventRunner runner;
  EXPECT_TRUE(runner.run(click_event(Lane::a, 0)).empty());   // hidden before the first game
  EXPECT_TRUE(runner.run(press_event(Button::quit)).empty());  // hidden
  EXPECT_TRUE(runner.run(tick_event()).empty());               // countdown stopped
  EXPECT_TRUE(runner.run(press_event(Button::start)).empty());
  EXPECT_TRUE(runner.run(click_event(Lane::b, 2)).empty());   // above level 1
  EXPECT_EQ(runner.events_delivered(), 1u);
}

}  // namespace
}  // namespace quorvel::reliability
