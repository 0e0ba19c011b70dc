// The churn: every whole 2 ms of the clock consumes one value, so levels depend on the player's time.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "churn_clock.hpp"
#include "element_model.hpp"
#include "game.hpp"
#include "headless_driver.hpp"
#include "test_support.hpp"

namespace quorvel {
namespace {

using namespace std::chrono_literals;
using testing::advanced;
using testing::RulesFixture;

// Draws of the load event: 135 decorative digits, then the operators of the 44 gaps.
constexpr std::uint64_t kLoadDraws = 135 + 44;

// A clock that moves only when the test moves it.
struct HandClock {
  std::chrono::nanoseconds now{0};
  ChurnClock churn() {
    return ChurnClock([this] { return now; });
  }
};

// Sub-tick remainders carry over to the next reading instead of being lost or rounded up.
TEST(ChurnClock, CountsWholeTicksAndCarriesRemainders) {
  struct Step {
    std::chrono::microseconds advance;
    std::uint64_t pending;
  };
  const Step steps[] = {
      {1500us, 0},  // 1.5 ms: not a tick yet
      {500us, 1},   // + 0.5 ms = 2 ms: one tick
      {0us, 0},     // already taken
      {3900us, 1},  // 5.9 ms: two ticks in all
      {100us, 1},   // 6.0 ms: three
      {1999us, 0},  // 7.999 ms
      {1us, 1},     // 8 ms
      {2000ms, 1000},
  };
  HandClock clock;
  ChurnClock churn = clock.churn();
  for (const Step& step : steps) {
    clock.now += step.advance;
    EXPECT_EQ(churn.take_pending_ticks(), step.pending) << "at " << clock.now.count() << " ns";
  }
}

// A clock that does not move owes nothing, however often it is read.
TEST(ChurnClock, StillClockOwesNothing) {
  HandClock clock;
  clock.now = 123456789ns;  // the start is wherever the clock stands at creation
  ChurnClock churn = clock.churn();
  ChurnClock frozen = ChurnClock::frozen();
  for (int n = 0; n < 100; ++n) {
    ASSERT_EQ(churn.take_pending_ticks(), 0u);
    ASSERT_EQ(frozen.take_pending_ticks(), 0u);
  }
}

// n ticks of the clock before "&Start" give exactly the level that n discarded draws give.
TEST(Churn, TicksBeforeAnEventSkipExactlyThatManyValues) {
  for (const std::uint64_t ticks : {0u, 1u, 2u, 7u, 500u, 123457u}) {
    screen::ElementModel board;
    HandClock clock;
    Game game(board, clock.churn());
    game.load();
    ASSERT_TRUE(game.random() == advanced(RandomSource{}, kLoadDraws));

    // The remainder of 1.9 ms is less than a tick and must not count.
    clock.now += static_cast<std::int64_t>(ticks) * ChurnClock::kTick + 1900us;
    game.press_start();

    RulesFixture expected;
    expected.random = advanced(RandomSource{}, kLoadDraws + ticks);
    expected.state.level = 1;
    startgen::draw_operators_and_route(expected.rules());
    startgen::reveal_first_columns(expected.rules());
    EXPECT_EQ(game.state().oper, expected.state.oper) << ticks;
    EXPECT_EQ(game.state().route, expected.state.route) << ticks;
    EXPECT_EQ(game.state().numba, expected.state.numba) << ticks;
    EXPECT_EQ(game.state().numbb, expected.state.numbb) << ticks;
    EXPECT_EQ(game.state().numbc, expected.state.numbc) << ticks;
    // No redraw is possible at level 1, so the streams stand at the same place.
    EXPECT_TRUE(game.random() == expected.random) << ticks;
  }
}

// No tick comes before the load event: however long the window takes to be built and loaded,
// the decorative board takes the first values of the stream, and the ticks due by then are
// skipped at the next event.
TEST(Churn, LoadTakesTheFirstValuesAndLeavesTheTicksDueToTheNextEvent) {
  screen::ElementModel still_board;
  Game still(still_board, ChurnClock::frozen());
  still.load();

  screen::ElementModel board;
  HandClock clock;
  Game game(board, clock.churn());
  clock.now += 10 * ChurnClock::kTick;  // the window being built
  game.load();
  ASSERT_TRUE(game.random() == advanced(RandomSource{}, kLoadDraws));
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      EXPECT_EQ(board.caption(overlay_cell(lane, column)), still_board.caption(overlay_cell(lane, column)));
    }
  }
  EXPECT_EQ(game.state().oper, still.state().oper);

  clock.now += 3 * ChurnClock::kTick;  // the player's first moments
  game.press_start();
  RulesFixture expected;
  expected.random = advanced(RandomSource{}, kLoadDraws + 13);
  expected.state.level = 1;
  startgen::draw_operators_and_route(expected.rules());
  EXPECT_EQ(game.state().route, expected.state.route);
}

// Events that draw nothing consume nothing while the clock stands still.
TEST(Churn, StillClockConsumesNothingBetweenEvents) {
  HandClock clock;
  screen::HeadlessDriver driver(clock.churn());
  ASSERT_TRUE(driver.press(Button::start));
  const RandomSource after_start = driver.game().random();
  for (int second = 0; second < 10; ++second) ASSERT_TRUE(driver.tick());
  driver.click(Lane::a, 0);  // refused: column 1 has no highlight yet
  driver.click(Lane::b, 1);
  EXPECT_TRUE(driver.game().random() == after_start);

  clock.now += 3 * ChurnClock::kTick;
  ASSERT_TRUE(driver.tick());
  EXPECT_TRUE(driver.game().random() == advanced(after_start, 3));
}

// What one level looks like to the player.
struct LevelSnapshot {
  std::int16_t level;
  std::array<Operator, kGaps> oper;
  std::array<Lane, kColumns> route;
  Digits a, b, c;
  WideNumber target;
  friend bool operator==(const LevelSnapshot&, const LevelSnapshot&) = default;
};

LevelSnapshot snapshot(const screen::HeadlessDriver& driver) {
  const GameState& s = driver.state();
  return {s.level, s.oper, s.route, s.numba, s.numbb, s.numbc, s.target.value_or(0)};
}

// Two games, one press sequence: a few levels, stray clicks, a quit, a new game and a restart.
std::vector<LevelSnapshot> play_script(screen::HeadlessDriver& driver) {
  std::vector<LevelSnapshot> levels;
  driver.press(Button::start);
  levels.push_back(snapshot(driver));
  for (int level = 1; level < 4; ++level) {
    driver.bot_complete_level();
    driver.press(Button::cont);
    levels.push_back(snapshot(driver));
  }
  driver.click(Lane::c, 2);
  driver.tick();
  driver.press(Button::quit);
  driver.press(Button::newgame);
  driver.press(Button::start);
  levels.push_back(snapshot(driver));
  return levels;
}

// Without churn ticks, the same presses give the same levels in the same order.
TEST(Churn, FrozenClocksAndSamePressesGiveSameLevels) {
  screen::HeadlessDriver first;
  screen::HeadlessDriver second;
  const auto first_levels = play_script(first);
  const auto second_levels = play_script(second);
  ASSERT_EQ(first_levels.size(), 5u);
  EXPECT_TRUE(first_levels == second_levels);
  // Each level is fresh, and the restarted game does not repeat the first one.
  EXPECT_FALSE(first_levels[0] == first_levels[4]);

  // A single tick before "&Start" is enough to give a different game.
  HandClock clock;
  screen::HeadlessDriver moved(clock.churn());
  clock.now += ChurnClock::kTick;
  moved.press(Button::start);
  EXPECT_FALSE(snapshot(moved) == first_levels[0]);
}

}  // namespace
}  // namespace quorvel
