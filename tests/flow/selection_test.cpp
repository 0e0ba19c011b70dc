// Cell selection through the player's clicks: acceptance, restarts, cut-backs and click flags.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "flow_support.hpp"
#include "play.hpp"
#include "number_text.hpp"

namespace quorvel::flow {
namespace {

constexpr int kLevel3 = 3;

const char* lane_name(Lane lane) {
  constexpr const char* kNames[] = {"a", "b", "c"};
  return kNames[lane_code(lane)];
}

std::vector<Colour> playable_backs(const HeadlessDriver& d) {
  std::vector<Colour> backs;
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) backs.push_back(back(d, playable_cell(lane, column)));
  }
  return backs;
}

// The columns of `column` and below hold no highlight.
bool no_highlight_up_to(const HeadlessDriver& d, int column) {
  for (int c = 0; c <= column; ++c) {
    for (const Lane lane : kAllLanes) {
      if (back(d, playable_cell(lane, c)) != kButtonFace) return false;
    }
  }
  return true;
}

// Exactly `lane` of the column is highlighted.
bool highlighted_only(const HeadlessDriver& d, Lane lane, int column) {
  for (const Lane other : kAllLanes) {
    if (green(d, other, column) != (other == lane)) return false;
  }
  return true;
}

struct AcceptanceCase {
  Lane clicked;
  std::optional<Lane> next_column;  // the highlight of the column after the clicked one
  bool accepted;
};

// A click below the level is accepted exactly when the next column is highlighted in the
// clicked lane or a lane next to it; a refused click changes no background but sets its flag.
TEST(Selection, ClickBelowTheLevelFollowsTheLaneAdjacencyTable) {
  const AcceptanceCase cases[] = {
      {Lane::a, Lane::a, true},  {Lane::a, Lane::b, true},  {Lane::a, Lane::c, false}, {Lane::a, {}, false},
      {Lane::b, Lane::a, true},  {Lane::b, Lane::b, true},  {Lane::b, Lane::c, true},  {Lane::b, {}, false},
      {Lane::c, Lane::a, false}, {Lane::c, Lane::b, true},  {Lane::c, Lane::c, true},  {Lane::c, {}, false},
  };
  for (const AcceptanceCase& c : cases) {
    const std::string name = std::string("click ") + lane_name(c.clicked) + " after " +
                             (c.next_column ? lane_name(*c.next_column) : "none");
    HeadlessDriver d;
    ASSERT_TRUE(d.press(Button::start));
    if (c.next_column) {
      ASSERT_TRUE(d.click(*c.next_column, 1));
    }
    const std::vector<Colour> before = playable_backs(d);
    ASSERT_TRUE(d.click(c.clicked, 0)) << name;
    if (c.accepted) {
      EXPECT_TRUE(highlighted_only(d, c.clicked, 0)) << name;
      EXPECT_TRUE(highlighted_only(d, *c.next_column, 1)) << name;
    } else {
      EXPECT_EQ(playable_backs(d), before) << name;
    }
    EXPECT_EQ(flag(d, 0), 1) << name;
    EXPECT_EQ(flag(d, 1), c.next_column ? 1 : 0) << name;
  }
}

// The first click of a level below column `level` is refused, still sets its own flag, and the
// total shows " 0".
TEST(Selection, FirstClickBelowTheLevelIsRefusedButFlagged) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLevel3));
  ASSERT_TRUE(d.click(Lane::b, 1));
  EXPECT_TRUE(no_highlight_up_to(d, kLevel3));
  for (int column = 0; column <= kLevel3; ++column) EXPECT_EQ(flag(d, column), column == 1 ? 1 : 0) << column;
  EXPECT_EQ(d.state().total, 0);
  EXPECT_EQ(caption(d, Family::Lbltotal1), " 0");
}

// A click on column `level` is always accepted and starts the route over: the rest of that
// column and every lower column lose their highlight, and the lower flags are cleared.
TEST(Selection, ClickOnTheLevelColumnRestartsTheRoute) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLevel3));
  for (int column = kLevel3; column >= 1; --column) ASSERT_TRUE(d.click(route_lane(d, column), column));
  const Lane other = route_lane(d, kLevel3) == Lane::a ? Lane::c : Lane::a;
  ASSERT_TRUE(d.click(other, kLevel3));
  EXPECT_TRUE(highlighted_only(d, other, kLevel3));
  EXPECT_TRUE(no_highlight_up_to(d, kLevel3 - 1));
  for (int column = 0; column < kLevel3; ++column) EXPECT_EQ(flag(d, column), 0) << column;
  EXPECT_EQ(flag(d, kLevel3), 1);
  EXPECT_EQ(caption(d, Family::Lbltotal1), caption(d, playable_cell(other, kLevel3)));
}

// A re-click inside the route, on the same lane or a lane next to the one above, keeps or moves
// the highlight of that column and cuts the route back to it, clearing the flags below.
TEST(Selection, ReclickInsideTheRouteCutsItBack) {
  for (const Lane relicked : {Lane::b, Lane::a, Lane::c}) {
    HeadlessDriver d;
    ASSERT_TRUE(play::to_level(d, kLevel3));
    for (int column = kLevel3; column >= 0; --column) ASSERT_TRUE(d.click(Lane::b, column));
    ASSERT_TRUE(d.click(relicked, 2));
    EXPECT_TRUE(highlighted_only(d, Lane::b, 3)) << lane_name(relicked);
    EXPECT_TRUE(highlighted_only(d, relicked, 2)) << lane_name(relicked);
    EXPECT_TRUE(no_highlight_up_to(d, 1)) << lane_name(relicked);
    EXPECT_EQ(flag(d, 0), 0);
    EXPECT_EQ(flag(d, 1), 0);
    EXPECT_EQ(flag(d, 2), 1);
    EXPECT_EQ(flag(d, 3), 1);
  }
}

// Kept as designed: a refused click inside a route (lane a under lane c) moves no highlight,
// yet it sets its column's flag and clears the flags below it.
TEST(Selection, RefusedClickInsideTheRouteStillSetsItsFlag) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLevel3));
  const std::pair<Lane, int> route_c_c_b_b[] = {{Lane::c, 3}, {Lane::c, 2}, {Lane::b, 1}, {Lane::b, 0}};
  for (const auto& [lane, column] : route_c_c_b_b) ASSERT_TRUE(d.click(lane, column));
  const std::vector<Colour> before = playable_backs(d);
  const std::string total = caption(d, Family::Lbltotal1);
  ASSERT_TRUE(d.click(Lane::a, 2));
  EXPECT_EQ(playable_backs(d), before);
  EXPECT_EQ(caption(d, Family::Lbltotal1), total);
  EXPECT_EQ(flag(d, 0), 0);
  EXPECT_EQ(flag(d, 1), 0);
  EXPECT_EQ(flag(d, 2), 1);
  EXPECT_EQ(flag(d, 3), 1);
}

// Kept as designed: with every flag set by refused clicks and the total of the highlighted
// piece equal to the target, the level completes though column 0 has no highlight.
TEST(Selection, LevelCompletesWithUnhighlightedLowColumnsWhenFlagsAndTotalAgree) {
  // Column 1 highlighted in lane c makes a lane-a click on column 0 a refused one.
  const auto digit_c1_is_target = [](const HeadlessDriver& d) {
    return d.state().target && *d.state().target == d.state().numbc[1];
  };
  StartedGame game = start_when(digit_c1_is_target);
  ASSERT_NE(game.driver, nullptr) << "no churn offset gives such a level";
  HeadlessDriver& d = *game.driver;
  ASSERT_TRUE(d.click(Lane::c, 1));
  ASSERT_EQ(phase_faults(d, Phase::playing), std::vector<std::string>{});
  ASSERT_TRUE(d.click(Lane::a, 0));
  EXPECT_TRUE(no_highlight_up_to(d, 0));
  EXPECT_EQ(phase_faults(d, Phase::completed), std::vector<std::string>{});
  EXPECT_TRUE(shown(d, Family::Lbllevelcomp));
  EXPECT_EQ(d.state().score, kSecondsPerLevel);
}

}  // namespace
}  // namespace quorvel::flow
