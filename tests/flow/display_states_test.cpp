// The board's display states: the decorative board, the revealed board and the solution overlay.
#include <gtest/gtest.h>

#include <cstdlib>

#include "flow_support.hpp"
#include "play.hpp"
#include "number_text.hpp"

namespace quorvel::flow {
namespace {

using Faults = std::vector<std::string>;

constexpr int kDigitChoices = 10;
constexpr int kOperatorChoices = 3;
constexpr int kLevel3 = 3;

std::vector<std::string> sign_captions(const HeadlessDriver& d) {
  std::vector<std::string> captions;
  for (int gap = 0; gap < kGaps; ++gap) {
    captions.push_back(caption(d, outer_sign(gap)));
    captions.push_back(caption(d, inner_sign(gap)));
  }
  return captions;
}

// A lane of column 2 that may follow the highlight of column 3 but is not on the route.
Lane off_route_lane_of_column_2(const HeadlessDriver& d) {
  const int above = lane_code(route_lane(d, 3));
  for (const Lane lane : kAllLanes) {
    if (lane != route_lane(d, 2) && std::abs(lane_code(lane) - above) <= 1) return lane;
  }
  return Lane::b;  // unreachable: of the two or three lanes next to column 3, one is off the route
}

// Level 3 with the player's route on the computer's cell of column 3 and off it in column 2.
void highlight_on_and_off_the_route(HeadlessDriver& d) {
  ASSERT_TRUE(play::to_level(d, kLevel3));
  ASSERT_TRUE(d.click(route_lane(d, 3), 3));
  ASSERT_TRUE(d.click(off_route_lane_of_column_2(d), 2));
}

// At start-up the overlay cells show the first 135 digits of the stream, column by column and
// lanes a, b, c, over neutral backgrounds, and the signs show the 44 operators drawn after them.
TEST(DisplayStates, StartUpShowsTheDecorativeBoard) {
  HeadlessDriver d;
  RandomSource stream;
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const ElementId overlay = overlay_cell(lane, column);
      EXPECT_EQ(caption(d, overlay), digit_text(rnddraw(stream, kDigitChoices))) << column;
      EXPECT_TRUE(shown(d, overlay)) << column;
      EXPECT_EQ(fore(d, overlay), kButtonText) << column;
      EXPECT_EQ(back(d, overlay), kButtonFace) << column;
      EXPECT_FALSE(shown(d, playable_cell(lane, column))) << column;
    }
  }
  for (int gap = 0; gap < kGaps; ++gap) {
    const char* sign = sign_text(static_cast<Operator>(rnddraw(stream, kOperatorCount)));
    EXPECT_EQ(caption(d, outer_sign(gap)), sign) << gap;
    EXPECT_EQ(caption(d, inner_sign(gap)), sign) << gap;
    EXPECT_TRUE(shown(d, outer_sign(gap)) && shown(d, inner_sign(gap))) << gap;
  }
  for (int line = 0; line < kConnectorLines; ++line) EXPECT_TRUE(shown(d, connector(line))) << line;
  EXPECT_EQ(d.state().level, 0);
  EXPECT_FALSE(d.state().target.has_value());
}

// In the solution a route cell the player highlighted shows pure red on pure green, an off-route
// highlight keeps its green with normal text, and columns above the level stay hidden.
TEST(DisplayStates, SolutionOverlayDrawsTheRouteOverThePlayersHighlights) {
  HeadlessDriver d;
  highlight_on_and_off_the_route(d);
  const Lane off_route = off_route_lane_of_column_2(d);
  ASSERT_TRUE(d.press(Button::quit));
  EXPECT_EQ(solution_overlay_faults(d, kLevel3), Faults{});
  const ElementId on_route_cell = overlay_cell(route_lane(d, 3), 3);
  EXPECT_EQ(fore(d, on_route_cell), kPureRed);
  EXPECT_EQ(back(d, on_route_cell), kPureGreen);
  EXPECT_EQ(fore(d, overlay_cell(off_route, 2)), kButtonText);
  EXPECT_EQ(back(d, overlay_cell(off_route, 2)), kPureGreen);
  EXPECT_EQ(back(d, overlay_cell(route_lane(d, 2), 2)), kButtonFace);
}

// "&Continue" clears last level's highlights before the next level is shown.
TEST(DisplayStates, ContinueClearsTheHighlightsOfTheLevelBefore) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(d.bot_complete_level());
  ASSERT_TRUE(green(d, route_lane(d, 0), 0));
  ASSERT_TRUE(d.press(Button::cont));
  EXPECT_EQ(revealed_board_faults(d, 2), Faults{});
  for (int column = 0; column < kColumns; ++column) EXPECT_EQ(flag(d, column), 0) << column;
  EXPECT_EQ(caption(d, Family::Lbltotal1), " 0");
}

// "&New game" draws 135 new digits on neutral overlay cells, shows every sign and line again
// without redrawing a sign, hides the playable cells and status labels and resets the total.
TEST(DisplayStates, NewGameBringsBackTheDecorativeBoard) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLevel3));
  ASSERT_TRUE(d.click(route_lane(d, 3), 3));
  ASSERT_TRUE(d.press(Button::quit));
  // What "&New game" has to undo: a green overlay cell and a total other than " 0".
  ASSERT_EQ(back(d, overlay_cell(route_lane(d, 3), 3)), kPureGreen);
  ASSERT_NE(caption(d, Family::Lbltotal1), " 0");
  const std::vector<std::string> signs_before = sign_captions(d);
  RandomSource stream = d.game().random();
  ASSERT_TRUE(d.press(Button::newgame));
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const ElementId overlay = overlay_cell(lane, column);
      EXPECT_EQ(caption(d, overlay), digit_text(rnddraw(stream, kDigitChoices))) << column;
      EXPECT_TRUE(shown(d, overlay)) << column;
      EXPECT_EQ(fore(d, overlay), kButtonText) << column;
      EXPECT_EQ(back(d, overlay), kButtonFace) << column;
      EXPECT_FALSE(shown(d, playable_cell(lane, column))) << column;
    }
  }
  EXPECT_TRUE(stream == d.game().random()) << "only the 135 digits are drawn";
  EXPECT_EQ(sign_captions(d), signs_before);
  for (int gap = 0; gap < kGaps; ++gap) EXPECT_TRUE(shown(d, outer_sign(gap)) && shown(d, inner_sign(gap))) << gap;
  for (int line = 0; line < kConnectorLines; ++line) EXPECT_TRUE(shown(d, connector(line))) << line;
  EXPECT_EQ(caption(d, Family::Lbltotal1), " 0");
  for (const Family label : {Family::Lbltime1, Family::Lbltime2, Family::Lblscore1, Family::Lblscore2,
                             Family::Lbllevel1, Family::Lbllevel2, Family::Lbltavoite1, Family::Lbltavoite2,
                             Family::Lbllevelcomp, Family::Lblpeliloppu}) {
    EXPECT_FALSE(shown(d, label)) << family_name(label);
  }
  EXPECT_EQ(phase_faults(d, Phase::idle), Faults{});
}

// "&New game" changes only the screen: level, score, time, target, operators, route, digits and
// flags keep the last game's values until the next "&Start".
TEST(DisplayStates, NewGameKeepsTheLastGamesState) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLevel3));
  ASSERT_TRUE(d.click(route_lane(d, 3), 3));
  ASSERT_TRUE(d.tick());
  ASSERT_TRUE(d.press(Button::quit));
  const GameState before = d.state();
  ASSERT_TRUE(d.press(Button::newgame));
  const GameState& after = d.state();
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.score, before.score);
  EXPECT_EQ(after.timeleft, before.timeleft);
  EXPECT_EQ(after.target, before.target);
  EXPECT_EQ(after.oper, before.oper);
  EXPECT_EQ(after.route, before.route);
  EXPECT_EQ(after.numba, before.numba);
  EXPECT_EQ(after.numbb, before.numbb);
  EXPECT_EQ(after.numbc, before.numbc);
  EXPECT_EQ(after.clicked, before.clicked);
}

}  // namespace
}  // namespace quorvel::flow
