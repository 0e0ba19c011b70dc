// Level generation: the draws each generator makes, in order, and what it reveals on the board.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "element_model.hpp"
#include "generation.hpp"
#include "headless_driver.hpp"
#include "number_text.hpp"
#include "test_support.hpp"

namespace quorvel {
namespace {

using testing::advanced;
using testing::as_lane;
using testing::as_operator;
using testing::at;
using testing::draws_between;
using testing::RulesFixture;

constexpr const char* kUntouched = "?";

// Written out here rather than taken from the rules, so that a fault there shows.
bool within_one_lane(Lane lane, Lane next_lane) { return std::abs(lane_code(lane) - lane_code(next_lane)) <= 1; }

// Every playable cell and sign hidden with a caption no generator writes, so that whatever a
// generator reveals or captions stands out.
void mark_board_untouched(screen::ElementModel& board) {
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      board.set_caption(playable_cell(lane, column), kUntouched);
      board.hide(playable_cell(lane, column));
    }
  }
  for (int gap = 0; gap < kGaps; ++gap) {
    for (const ElementId sign : {outer_sign(gap), inner_sign(gap)}) {
      board.set_caption(sign, kUntouched);
      board.hide(sign);
    }
  }
}

// Revealed columns show their digits on visible cells; the others were not touched.
void expect_columns_revealed_up_to(const RulesFixture& f, int last_revealed) {
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const ElementId cell = playable_cell(lane, column);
      if (column <= last_revealed) {
        EXPECT_TRUE(f.board.visible(cell)) << column;
        EXPECT_EQ(f.board.caption(cell), digit_text(f.state.digits(lane)[at(column)])) << column;
      } else {
        EXPECT_FALSE(f.board.visible(cell)) << column;
        EXPECT_EQ(f.board.caption(cell), kUntouched) << column;
      }
    }
  }
}

// Gaps below `captioned` carry their operator's sign; the others were not touched.
void expect_signs_captioned_below(const RulesFixture& f, int captioned) {
  for (int gap = 0; gap < kGaps; ++gap) {
    for (const ElementId sign : {outer_sign(gap), inner_sign(gap)}) {
      if (gap < captioned) {
        EXPECT_EQ(f.board.caption(sign), sign_text(f.state.oper[at(gap)])) << gap;
      } else {
        EXPECT_EQ(f.board.caption(sign), kUntouched) << gap;
      }
    }
  }
}

// Operators, routes and digits stay within their codes, and every step of the route is adjacent.
void expect_valid_level(const GameState& s, int last_revealed) {
  for (const auto op : s.oper) ASSERT_TRUE(static_cast<int>(op) >= 0 && static_cast<int>(op) < kOperatorCount);
  for (const auto lane : s.route) ASSERT_TRUE(lane_code(lane) >= 0 && lane_code(lane) < kLanes);
  for (int i = 0; i < kLastColumn; ++i) {
    ASSERT_TRUE(within_one_lane(s.route[at(i)], s.route[at(i + 1)])) << "columns " << i << " and " << i + 1;
  }
  for (int column = 0; column <= last_revealed; ++column) {
    for (const Lane lane : kAllLanes) ASSERT_TRUE(s.digits(lane)[at(column)] >= 0 && s.digits(lane)[at(column)] <= 9);
  }
}

// laskenta3 draws 44 operators, 45 lanes and 3 digits per revealed column: 224 at level 44.
TEST(Laskenta3, DrawsEightyNinePlusThreePerRevealedColumn) {
  struct Case {
    int level;
    std::uint64_t draws;
  };
  for (const Case c : {Case{1, 95}, Case{2, 98}, Case{5, 107}, Case{20, 152}, Case{43, 221}, Case{44, 224}}) {
    RulesFixture f;
    f.random = advanced(RandomSource{}, 777);
    f.state.level = static_cast<std::int16_t>(c.level);
    const RandomSource before = f.random;
    laskenta3(f.rules());
    EXPECT_TRUE(f.random == advanced(before, c.draws)) << "level " << c.level;
    EXPECT_EQ(draws_between(before, f.random), c.draws) << "level " << c.level;
  }
}

// laskenta3 takes its values in a fixed order: operators of gaps 0..43, the lane of column 44,
// one lane each for columns 43..0 (lane b where it would not be adjacent), then the digits of
// columns 0..level, lanes a, b, c within a column.
TEST(Laskenta3, TakesOperatorsLanesAndDigitsInOrder) {
  for (const int level : {3, 44}) {
    RulesFixture f;
    f.random = advanced(RandomSource{}, 4242);
    f.state.level = static_cast<std::int16_t>(level);
    RandomSource stream = f.random;
    laskenta3(f.rules());

    for (int gap = 0; gap < kGaps; ++gap) ASSERT_EQ(f.state.oper[at(gap)], as_operator(rnddraw(stream, 3))) << gap;
    ASSERT_EQ(f.state.route[at(kLastColumn)], as_lane(rnddraw(stream, 3)));
    for (int i = kLastColumn - 1; i >= 0; --i) {
      const Lane drawn = as_lane(rnddraw(stream, 3));
      const Lane expected = within_one_lane(drawn, f.state.route[at(i + 1)]) ? drawn : Lane::b;
      ASSERT_EQ(f.state.route[at(i)], expected) << "column " << i;
    }
    for (int column = 0; column <= level; ++column) {
      for (const Lane lane : kAllLanes) ASSERT_EQ(f.state.digits(lane)[at(column)], rnddraw(stream, 10)) << column;
    }
    EXPECT_TRUE(f.random == stream);
    // Unrevealed columns keep their old digits.
    for (int column = level + 1; column < kColumns; ++column) EXPECT_EQ(f.state.numba[at(column)], 0);
  }
}

// Step A draws 44 operators and then each lane until it is adjacent (one draw or more per
// column); step B draws exactly the 6 digits of columns 0 and 1.
TEST(Startgen, DrawsOperatorsRedrawnLanesThenSixDigits) {
  int games_with_redraws = 0;
  for (std::uint64_t game = 0; game < 300; ++game) {
    RulesFixture f;
    f.random = advanced(RandomSource{}, 1000 * game);
    f.state.level = 1;
    RandomSource stream = f.random;
    startgen::draw_operators_and_route(f.rules());

    for (int gap = 0; gap < kGaps; ++gap) ASSERT_EQ(f.state.oper[at(gap)], as_operator(rnddraw(stream, 3))) << gap;
    ASSERT_EQ(f.state.route[at(kLastColumn)], as_lane(rnddraw(stream, 3)));
    std::uint64_t lane_draws = 1;
    for (int i = kLastColumn - 1; i >= 0; --i) {
      Lane drawn = Lane::a;
      do {
        drawn = as_lane(rnddraw(stream, 3));
        ++lane_draws;
      } while (!within_one_lane(drawn, f.state.route[at(i + 1)]));
      ASSERT_EQ(f.state.route[at(i)], drawn) << "column " << i;  // the first adjacent draw stays
    }
    ASSERT_TRUE(f.random == stream);
    ASSERT_GE(lane_draws, 45u);
    games_with_redraws += lane_draws > 45 ? 1 : 0;

    const RandomSource before_b = f.random;
    startgen::reveal_first_columns(f.rules());
    ASSERT_TRUE(f.random == advanced(before_b, 6));
    for (int column = 0; column <= 1; ++column) {
      for (const Lane lane : kAllLanes) ASSERT_EQ(f.state.digits(lane)[at(column)], rnddraw(stream, 10));
    }
  }
  // A non-adjacent draw has a chance of 1/3 after lanes a and c, so redraws are the rule.
  EXPECT_GT(games_with_redraws, 250);
}

// Whatever level holds, startgen reveals columns 0 and 1 only, captions only gap 0 and shows or
// hides no sign; it leaves level, target, total, flags and colours to its callers.
TEST(Startgen, RevealsOnlyColumnsZeroAndOneAndCaptionsOnlyGapZero) {
  for (const int level : {0, 1, 7, 44}) {
    RulesFixture f;
    mark_board_untouched(f.board);
    f.board.show(inner_sign(1));
    f.board.show(single(Family::Cmdcont));
    f.board.show(single(Family::Lbllevelcomp));
    f.board.set_back_colour(playable_cell(Lane::b, 0), kPureGreen);
    f.state.level = static_cast<std::int16_t>(level);
    f.state.target = 12.0;
    f.state.total = 5;
    f.state.clicked[3] = 1;

    startgen::draw_operators_and_route(f.rules());
    startgen::reveal_first_columns(f.rules());

    SCOPED_TRACE(level);
    expect_columns_revealed_up_to(f, 1);
    expect_signs_captioned_below(f, 1);
    EXPECT_FALSE(f.board.visible(outer_sign(0)));
    EXPECT_TRUE(f.board.visible(inner_sign(1)));
    EXPECT_TRUE(f.board.visible(single(Family::Cmdcont)));
    EXPECT_TRUE(f.board.visible(single(Family::Lbllevelcomp)));
    EXPECT_EQ(f.board.back_colour(playable_cell(Lane::b, 0)), kPureGreen);
    EXPECT_EQ(f.state.level, level);
    EXPECT_EQ(f.state.target, 12.0);
    EXPECT_EQ(f.state.total, 5);
    EXPECT_EQ(f.state.clicked[3], 1);
    expect_valid_level(f.state, 1);
  }
}

// A redraw runs laskenta3 again for the same level: everything is drawn afresh, the same gaps and
// columns are captioned and shown again, and "&Continue" and "Level completed!" are hidden again;
// click flags and cell colours are left alone.
TEST(Laskenta3, RunTwiceRecaptionsTheSameGapsAndHidesTheMessagesAgain) {
  constexpr int kLevel = 6;
  RulesFixture f;
  mark_board_untouched(f.board);
  f.state.level = kLevel;
  f.state.clicked[2] = 1;
  f.board.set_back_colour(playable_cell(Lane::a, 2), kPureGreen);
  std::array<Operator, kGaps> first_oper{};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    f.board.show(single(Family::Cmdcont));
    f.board.show(single(Family::Lbllevelcomp));
    const RandomSource before = f.random;
    laskenta3(f.rules());
    EXPECT_TRUE(f.random == advanced(before, 89 + 3 * (kLevel + 1)));
    EXPECT_FALSE(f.board.visible(single(Family::Cmdcont)));
    EXPECT_FALSE(f.board.visible(single(Family::Lbllevelcomp)));
    expect_columns_revealed_up_to(f, kLevel);
    expect_signs_captioned_below(f, kLevel);
    for (int gap = 0; gap < kGaps; ++gap) {
      EXPECT_EQ(f.board.visible(outer_sign(gap)), gap < kLevel) << gap;
      EXPECT_EQ(f.board.visible(inner_sign(gap)), gap < kLevel) << gap;
    }
    if (run == 0) first_oper = f.state.oper;
  }
  EXPECT_NE(f.state.oper, first_oper);
  // Flags and colours belong to the callers.
  EXPECT_EQ(f.state.clicked[2], 1);
  EXPECT_EQ(f.board.back_colour(playable_cell(Lane::a, 2)), kPureGreen);
}

// At window creation the 135 decorative digits come first, column by column and lanes a, b, c,
// then an operator for each of the 44 gaps, each captioned; route and digits stay 0.
TEST(Generation, OperatorsAtCreationFollowTheDecorativeDigits) {
  const screen::HeadlessDriver driver;
  const GameState& s = driver.state();
  RandomSource stream;
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      ASSERT_EQ(driver.board().caption(overlay_cell(lane, column)), digit_text(rnddraw(stream, 10))) << column;
    }
  }
  for (int gap = 0; gap < kGaps; ++gap) {
    ASSERT_EQ(s.oper[at(gap)], as_operator(rnddraw(stream, 3))) << gap;
    EXPECT_EQ(driver.board().caption(outer_sign(gap)), sign_text(s.oper[at(gap)]));
    EXPECT_EQ(driver.board().caption(inner_sign(gap)), sign_text(s.oper[at(gap)]));
  }
  EXPECT_TRUE(driver.game().random() == stream);
  EXPECT_TRUE(stream == advanced(RandomSource{}, 135 + 44));
  EXPECT_EQ(s.level, 0);
  EXPECT_FALSE(s.target.has_value());
  const std::array<std::int16_t, kColumns> zeros{};
  EXPECT_EQ(s.route, (std::array<Lane, kColumns>{}));
  EXPECT_EQ(s.numba, zeros);
  EXPECT_EQ(s.numbb, zeros);
  EXPECT_EQ(s.numbc, zeros);
}

// Both generators keep every step of the route adjacent, over thousands of generations.
TEST(Generation, RoutesStayAdjacentOverThousandsOfGenerations) {
  RulesFixture f;
  for (int generation = 0; generation < 4000; ++generation) {
    f.state.level = 1;
    startgen::draw_operators_and_route(f.rules());
    startgen::reveal_first_columns(f.rules());
    ASSERT_NO_FATAL_FAILURE(expect_valid_level(f.state, 1)) << "startgen " << generation;

    const int level = 1 + generation % kLastLevel;
    f.state.level = static_cast<std::int16_t>(level);
    laskenta3(f.rules());
    ASSERT_NO_FATAL_FAILURE(expect_valid_level(f.state, level)) << "laskenta3 " << generation;
  }
}

// Through whole games, every revealed cell shows its stored digit as " 0" to " 9" and every gap
// in play shows its operator's sign, on both sides of the track.
TEST(Generation, CaptionsMatchTheStoredDigitsThroughWholeGames) {
  screen::HeadlessDriver driver;
  for (int game = 0; game < 3; ++game) {
    ASSERT_TRUE(driver.press(Button::start));
    for (;;) {
      const GameState& s = driver.state();
      for (int column = 0; column <= s.level; ++column) {
        for (const Lane lane : kAllLanes) {
          const ElementId cell = playable_cell(lane, column);
          const std::string_view caption = driver.board().caption(cell);
          ASSERT_EQ(caption, digit_text(s.digits(lane)[at(column)])) << "level " << s.level << " column " << column;
          ASSERT_TRUE(caption.size() == 2 && caption[0] == ' ' && caption[1] >= '0' && caption[1] <= '9');
          ASSERT_TRUE(driver.board().visible(cell));
        }
      }
      for (int gap = 0; gap < s.level; ++gap) {
        ASSERT_EQ(driver.board().caption(outer_sign(gap)), sign_text(s.oper[at(gap)]));
        ASSERT_EQ(driver.board().caption(inner_sign(gap)), sign_text(s.oper[at(gap)]));
        ASSERT_TRUE(driver.board().visible(outer_sign(gap)) && driver.board().visible(inner_sign(gap)));
      }
      ASSERT_TRUE(driver.bot_complete_level()) << "level " << s.level;
      if (!driver.press(Button::cont)) break;
    }
    EXPECT_EQ(driver.phase(), Phase::ended);
    EXPECT_EQ(driver.state().level, kLastLevel);
    ASSERT_TRUE(driver.press(Button::newgame));
  }
}

}  // namespace
}  // namespace quorvel
