// Route evaluation: the target of the computer's route with its redraws, and the player's total.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluation.hpp"
#include "headless_driver.hpp"
#include "number_text.hpp"
#include "test_support.hpp"

namespace quorvel {
namespace {

using testing::advanced;
using testing::at;
using testing::draws_between;
using testing::HandRoute;
using testing::place_route;
using testing::RulesFixture;
using testing::set_highlight;

constexpr double kInt32Min = -2147483648.0;

template <typename T>
std::vector<T> operator+(std::vector<T> head, const std::vector<T>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}
std::vector<int> times(std::size_t n, int digit) { return std::vector<int>(n, digit); }
std::vector<Operator> times(std::size_t n, Operator op) { return std::vector<Operator>(n, op); }
std::vector<Lane> lane_b(std::size_t columns) { return std::vector<Lane>(columns, Lane::b); }

struct RouteCase {
  const char* name;
  HandRoute route;
  double value;
  const char* text;
};

// Routes listed from column 0 up: digits, then the operators of gaps 0 up.
std::vector<RouteCase> route_cases() {
  return {
      // ((2 x 5) - 3) + 4: no precedence, from the last column back to column 0.
      {"worked example", {{Lane::b, Lane::a, Lane::b, Lane::c}, {4, 3, 5, 2}, {Operator::add, Operator::subtract, Operator::multiply}}, 11, " 11"},
      {"7 x 0", {{Lane::a, Lane::b}, {0, 7}, {Operator::multiply}}, 0, " 0"},
      {"3 - 8, the cell taken from the running value", {{Lane::c, Lane::c}, {8, 3}, {Operator::subtract}}, -5, "-5"},
      {"exactly the largest target", {lane_b(7), {4, 8, 5, 5, 5, 5, 5}, times(6, Operator::multiply)}, 100000, " 100000"},
      // 9^7 = 4782969 on the way, then x 0 + 3.
      {"far above the limit, then x 0", {lane_b(9), std::vector<int>{3, 0} + times(7, 9), std::vector{Operator::add} + times(7, Operator::multiply)}, 3, " 3"},
      // 9^11 leaves the 32-bit range on the way, then x 0 - 4.
      {"out of 32 bits, then x 0", {lane_b(13), std::vector<int>{4, 0} + times(11, 9), std::vector{Operator::subtract} + times(11, Operator::multiply)}, -4, "-4"},
      // (0 - 9) x 9 x ... x 9 = -(9^12): far below the 32-bit range, all digits shown.
      {"below -2^31", {lane_b(13), times(12, 9) + std::vector<int>{0}, times(11, Operator::multiply) + std::vector{Operator::subtract}},
       -282429536481.0, "-282429536481"},
      // -(9^17) is beyond 10^15 and shown in exponent form.
      {"beyond -10^15", {lane_b(18), times(17, 9) + std::vector<int>{0}, times(16, Operator::multiply) + std::vector{Operator::subtract}},
       -16677181699666569.0, "-1.66771816996666E+16"},
  };
}

// A target up to 100000, however far its route strayed on the way, is shown as it is, with no
// redraw (not one value drawn); total is reset and the total label is left alone.
TEST(Laskenta1, ShowsTheRouteValueWithoutRedraw) {
  for (const RouteCase& c : route_cases()) {
    SCOPED_TRACE(c.name);
    RulesFixture f;
    place_route(f, c.route);
    f.state.total = 77;
    f.board.set_caption(single(Family::Lbltotal1), " 77");
    const RandomSource before = f.random;

    EXPECT_EQ(route_value(f.state), c.value);
    laskenta1(f.rules());

    EXPECT_TRUE(f.random == before);
    ASSERT_TRUE(f.state.target.has_value());
    EXPECT_EQ(*f.state.target, c.value);
    EXPECT_EQ(f.board.caption(single(Family::Lbltavoite2)), c.text);
    EXPECT_TRUE(f.board.visible(single(Family::Lbltavoite1)));
    EXPECT_TRUE(f.board.visible(single(Family::Lbltavoite2)));
    EXPECT_EQ(f.state.total, 0);
    EXPECT_EQ(f.board.caption(single(Family::Lbltotal1)), " 77");
  }
}

// One more than the largest target has the whole level drawn again; what is shown is the value
// of the last, accepted attempt.
TEST(Laskenta1, RedrawsAboveTheLargestTargetAndShowsTheAcceptedValue) {
  for (const std::uint64_t start : {0u, 5000u, 90000u}) {
    RulesFixture f;
    f.random = advanced(RandomSource{}, start);
    place_route(f, {lane_b(8), {1, 4, 8, 5, 5, 5, 5, 5}, std::vector{Operator::add} + times(6, Operator::multiply)});
    ASSERT_EQ(route_value(f.state), 100001);
    f.board.show(single(Family::Cmdcont));
    const RandomSource before = f.random;

    laskenta1(f.rules());

    const auto draws = draws_between(before, f.random);
    ASSERT_TRUE(draws.has_value());
    constexpr std::uint64_t kDrawsPerAttempt = 89 + 3 * (7 + 1);
    EXPECT_GE(*draws, kDrawsPerAttempt);
    EXPECT_EQ(*draws % kDrawsPerAttempt, 0u);
    EXPECT_FALSE(f.board.visible(single(Family::Cmdcont)));  // laskenta3 ran
    EXPECT_EQ(f.state.level, 7);
    ASSERT_TRUE(f.state.target.has_value());
    EXPECT_LE(*f.state.target, 100000);
    EXPECT_EQ(*f.state.target, route_value(f.state));
    EXPECT_EQ(f.board.caption(single(Family::Lbltavoite2)), number_text(*f.state.target));
  }
}

// At level 44 the redraw repeats as often as it takes: every rejected attempt was above 100000,
// the accepted one is not, and each attempt costs one full generation of 224 draws.
TEST(Laskenta1, RedrawLoopAtLevelFortyFourAlwaysEndsAtOrBelowTheLimit) {
  RulesFixture f;
  RulesFixture replay;
  f.state.level = 44;
  std::uint64_t most_redraws = 0;
  std::uint64_t all_redraws = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    laskenta3(f.rules());
    replay.state = f.state;
    replay.random = f.random;

    laskenta1(f.rules());

    const auto draws = draws_between(replay.random, f.random);
    ASSERT_TRUE(draws.has_value()) << trial;
    ASSERT_EQ(*draws % 224, 0u) << trial;
    const std::uint64_t redraws = *draws / 224;
    for (std::uint64_t attempt = 0; attempt < redraws; ++attempt) {
      ASSERT_GT(route_value(replay.state), 100000) << trial;
      laskenta3(replay.rules());
    }
    ASSERT_LE(route_value(replay.state), 100000) << trial;
    ASSERT_EQ(f.state.target, route_value(replay.state)) << trial;
    ASSERT_EQ(f.board.caption(single(Family::Lbltavoite2)), number_text(*f.state.target)) << trial;
    most_redraws = std::max(most_redraws, redraws);
    all_redraws += redraws;
  }
  RecordProperty("most_redraws", std::to_string(most_redraws));
  RecordProperty("all_redraws", std::to_string(all_redraws));
  EXPECT_GE(most_redraws, 2u);  // the loop did run more than once
}

// The route of a hand-built level highlighted from column `from` up to column level.
RulesFixture highlighted_level(const HandRoute& route, int from) {
  RulesFixture f;
  place_route(f, route);
  for (int column = from; column <= f.state.level; ++column) set_highlight(f.board, route.lanes[at(column)], column);
  return f;
}

// The total combines the highlighted cells from column level down; a column without highlight
// skips its gap; no step overflows, so a running value beyond 32 bits keeps its true value.
TEST(Laskenta2, TotalOfTheHighlightedCells) {
  const HandRoute worked{{Lane::b, Lane::a, Lane::b, Lane::c}, {4, 3, 5, 2}, {Operator::add, Operator::subtract, Operator::multiply}};
  const HandRoute nines{lane_b(13), times(13, 9), times(12, Operator::multiply)};
  struct TotalCase {
    const char* name;
    HandRoute route;
    int from;
    double total;
    const char* text;
  };
  std::vector<TotalCase> cases = {
      {"no highlight", worked, 4, 0, " 0"},
      {"only column level", worked, 3, 2, " 2"},
      {"gaps below the highlight skipped", worked, 2, 10, " 10"},
      {"whole route", worked, 0, 11, " 11"},
      {"9^13 beyond 32 bits", nines, 0, 2541865828329.0, " 2541865828329"},
  };
  for (const RouteCase& c : route_cases()) cases.push_back({c.name, c.route, 0, c.value, c.text});

  for (const TotalCase& c : cases) {
    SCOPED_TRACE(c.name);
    RulesFixture f = highlighted_level(c.route, c.from);
    f.state.total = 77;
    const bool completed = laskenta2(f.state, f.board);
    EXPECT_FALSE(completed);  // no target yet
    EXPECT_EQ(f.state.total, c.total);
    EXPECT_EQ(f.board.caption(single(Family::Lbltotal1)), c.text);
  }
}

// The total reads the cells' captions, not the stored digits, and only pure green is a highlight.
TEST(Laskenta2, ReadsCaptionsAndOnlyPureGreenCounts) {
  RulesFixture f = highlighted_level({{Lane::b, Lane::a, Lane::b, Lane::c}, {4, 3, 5, 2}, {Operator::add, Operator::subtract, Operator::multiply}}, 0);
  f.state.numba = f.state.numbb = f.state.numbc = Digits{};
  (void)laskenta2(f.state, f.board);
  EXPECT_EQ(f.board.caption(single(Family::Lbltotal1)), " 11");

  f.board.set_back_colour(playable_cell(Lane::a, 1), rgb(0, 254, 0));  // column 1 and its gap drop out
  (void)laskenta2(f.state, f.board);
  EXPECT_EQ(f.board.caption(single(Family::Lbltotal1)), " 14");
}

// Completion needs every flag of columns 0 to level and a total equal to the target; which
// columns are highlighted does not matter, and the test has no memory.
TEST(Laskenta2, CompletionNeedsEveryFlagAndTheTarget) {
  const HandRoute worked{{Lane::b, Lane::a, Lane::b, Lane::c}, {4, 3, 5, 2}, {Operator::add, Operator::subtract, Operator::multiply}};
  using Flags = std::array<std::int16_t, 6>;
  struct CompletionCase {
    const char* name;
    int from;
    Flags flags;  // columns 0..5; the level is 3
    std::optional<double> target;
    bool completed;
  };
  const CompletionCase cases[] = {
      {"whole route, every flag", 0, {1, 1, 1, 1, 0, 0}, 11.0, true},
      {"flags above the level do not count", 0, {1, 1, 1, 1, 1, 0}, 11.0, true},
      {"flag of column 0 missing", 0, {0, 1, 1, 1, 0, 0}, 11.0, false},
      {"flag of column level missing", 0, {1, 1, 1, 0, 0, 0}, 11.0, false},
      {"total differs from the target", 0, {1, 1, 1, 1, 0, 0}, 12.0, false},
      {"no target yet", 0, {1, 1, 1, 1, 0, 0}, std::nullopt, false},
      {"low columns unhighlighted, flags and total agree", 2, {1, 1, 1, 1, 0, 0}, 10.0, true},
      {"low columns unhighlighted, total short of the target", 2, {1, 1, 1, 1, 0, 0}, 11.0, false},
      {"no highlight at all and a zero target", 4, {1, 1, 1, 1, 0, 0}, 0.0, true},
  };
  for (const CompletionCase& c : cases) {
    SCOPED_TRACE(c.name);
    RulesFixture f = highlighted_level(worked, c.from);
    for (std::size_t column = 0; column < c.flags.size(); ++column) f.state.clicked[column] = c.flags[column];
    f.state.target = c.target;
    EXPECT_EQ(laskenta2(f.state, f.board), c.completed);
    EXPECT_EQ(laskenta2(f.state, f.board), c.completed);  // the same again: nothing is remembered
  }
}

// A player who follows the computer's route reaches its target even when the target lies below
// -2^31: found by playing whole games with a frozen clock, so the level found is always the same.
TEST(Laskenta2, FollowingTheRouteMatchesATargetBelowTheThirtyTwoBitRange) {
  screen::HeadlessDriver driver;
  bool found = false;
  for (int game = 0; game < 50 && !found; ++game) {
    ASSERT_TRUE(driver.press(Button::start));
    for (;;) {
      ASSERT_TRUE(driver.state().target.has_value());
      if (*driver.state().target < kInt32Min) {
        found = true;
        break;
      }
      ASSERT_TRUE(driver.bot_complete_level()) << "level " << driver.state().level;
      if (!driver.press(Button::cont)) break;  // level 44 completed: the game is over
    }
    if (!found) {
      ASSERT_TRUE(driver.press(Button::newgame));
    }
  }
  ASSERT_TRUE(found) << "no target below -2^31 in 50 games";

  const WideNumber target = *driver.state().target;
  RecordProperty("level", driver.state().level);
  RecordProperty("target", number_text(target));
  const std::string shown{driver.board().caption(single(Family::Lbltavoite2))};
  if (std::fabs(target) < 1e15) {
    EXPECT_EQ(shown, std::to_string(static_cast<std::int64_t>(target)));
  }
  EXPECT_EQ(shown, number_text(target));

  ASSERT_TRUE(driver.bot_complete_level());
  EXPECT_EQ(driver.state().total, target);
  EXPECT_EQ(driver.board().caption(single(Family::Lbltotal1)), shown);
  EXPECT_TRUE(driver.board().visible(single(Family::Lbllevelcomp)));
  const Phase after = driver.phase();
  EXPECT_TRUE(after == Phase::completed || after == Phase::ended) << static_cast<int>(after);
}

}  // namespace
}  // namespace quorvel
