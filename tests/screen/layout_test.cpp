// The layout's placement rules at their edge cases: corner cells, connector ends, sign widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "element_table.hpp"
#include "layout.hpp"

namespace quorvel::screen {
namespace {

// The cell, of any lane and column, whose rectangle holds a point.
std::optional<std::pair<Lane, int>> cell_holding(Point p) {
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      if (cell_rect(lane, column).contains(p.x, p.y)) return std::pair{lane, column};
    }
  }
  return std::nullopt;
}

struct CellPlace {
  Lane lane;
  int column;
  int left, top;
};

// Cells stand where the rules for each stretch of the track put them, corners included.
TEST(Layout, CellsAtTheCornersAndEndsOfTheTrack) {
  const CellPlace places[] = {
      {Lane::a, 0, 1920, 2760},  {Lane::c, 18, 12720, 3960}, {Lane::c, 19, 13440, 3960},
      {Lane::b, 20, 14040, 4680}, {Lane::a, 23, 14640, 7800}, {Lane::c, 24, 12720, 6600},
      {Lane::b, 44, 720, 7200},
  };
  for (const CellPlace& p : places) {
    SCOPED_TRACE(::testing::Message() << "lane " << lane_code(p.lane) << " column " << p.column);
    EXPECT_EQ(cell_rect(p.lane, p.column), (Rect{p.left, p.top, kCellSize, kCellSize}));
  }
}

struct LineEnds {
  int line;
  Point from, to;
};

// The fan starts at the total's right point; gaps attach right-left, bottom-top or left-right.
TEST(Layout, ConnectorEndsFollowTheTrack) {
  const LineEnds lines[] = {
      {0, {1680, 3480}, {1920, 2880}},     // total to column 0, lane a
      {3, {2160, 2880}, {2520, 2880}},     // gap 0, a to a
      {136, {14760, 3000}, {14760, 4680}}, // gap 19, a to a: downward
      {164, {14640, 7920}, {12960, 7920}}, // gap 23, a to a: leftward
      {310, {1320, 6720}, {960, 6720}},    // gap 43, c to c
  };
  for (const LineEnds& l : lines) {
    SCOPED_TRACE(::testing::Message() << "Line1(" << l.line << ")");
    EXPECT_EQ(connector_segment(l.line), (Segment{l.from, l.to}));
  }
}

// Each gap has exactly seven lines, from its left column to its right one, each lane pair once,
// and none of them joins lane a to lane c.
TEST(Layout, EveryGapHasSevenLinesAndNoneJoinsLaneAToC) {
  for (int gap = 0; gap < kGaps; ++gap) {
    SCOPED_TRACE(::testing::Message() << "gap " << gap);
    std::set<std::pair<int, int>> lane_pairs;
    for (int m = 0; m < 7; ++m) {
      const Segment s = connector_segment(3 + 7 * gap + m);
      const auto from = cell_holding(s.from);
      const auto to = cell_holding(s.to);
      ASSERT_TRUE(from && to);
      EXPECT_EQ(from->second, gap);
      EXPECT_EQ(to->second, gap + 1);
      const int a = lane_code(from->first);
      const int b = lane_code(to->first);
      EXPECT_LE(std::abs(a - b), 1);
      lane_pairs.insert({a, b});
    }
    EXPECT_EQ(lane_pairs.size(), 7u);
  }
  for (int line = 0; line < kLanes; ++line) {
    EXPECT_EQ(cell_holding(connector_segment(line).to), (std::pair{static_cast<Lane>(line), 0}));
  }
}

// Only the inner signs at and between the corners are narrower; every sign has the same height.
TEST(Layout, InnerCornerSignsAreNarrower) {
  const Rect first = outer_sign_rect(0);
  for (int gap = 0; gap < kGaps; ++gap) {
    SCOPED_TRACE(::testing::Message() << "gap " << gap);
    const bool corner = gap >= 18 && gap <= 23;
    EXPECT_EQ(outer_sign_rect(gap).width, first.width);
    if (corner) {
      EXPECT_LT(inner_sign_rect(gap).width, first.width);
    } else {
      EXPECT_EQ(inner_sign_rect(gap).width, first.width);
    }
    EXPECT_EQ(inner_sign_rect(gap).height, first.height);
    EXPECT_EQ(outer_sign_rect(gap).height, first.height);
  }
  // The corner's inner signs share one narrower width.
  for (int gap = 19; gap <= 23; ++gap) EXPECT_EQ(inner_sign_rect(gap).width, inner_sign_rect(18).width) << gap;
  // The right side's outer signs reach past the client area and are cut off there.
  for (int gap = 19; gap <= 22; ++gap) EXPECT_EQ(outer_sign_rect(gap).right(), kClientWidth + 45);
}

// "&Start" and "&Continue" take turns in one place.
TEST(Layout, StartAndContinueShareOnePlace) {
  EXPECT_EQ(element_look(single(Family::Cmdstart)).rect, element_look(single(Family::Cmdcont)).rect);
}

// The attribution says what each front end is made with, each front end showing its own. The
// page's longer words take a wider label ending where the window's does, and it covers nothing
// else the board draws.
TEST(Layout, AttributionNamesEachFrontEndAndThePagesCoversNothingElse) {
  const ElementLook window = attribution_look(FrontEnd::window);
  const ElementLook page = attribution_look(FrontEnd::page);
  EXPECT_EQ(window.caption, "Made with C++ and Qt");
  EXPECT_EQ(page.caption, "Made with C++ and WebAssembly");
  for (const FrontEnd front_end : {FrontEnd::window, FrontEnd::page}) {
    const ElementLook shown = decor_look(Decor::Lblwritten, front_end);
    EXPECT_EQ(shown.caption, attribution_look(front_end).caption);
    EXPECT_EQ(shown.rect, attribution_look(front_end).rect);
  }
  EXPECT_EQ(page.rect.right(), window.rect.right());
  EXPECT_EQ(page.rect.top, window.rect.top);
  EXPECT_LE(page.rect.right(), kClientWidth);

  const auto overlaps = [](Rect a, Rect b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
  };
  for (const OrderEntry& entry : element_order()) {
    if (entry.is_decor && entry.decor == Decor::Lblwritten) continue;
    const ElementLook look = entry.is_decor ? decor_look(entry.decor, FrontEnd::page) : element_look(entry.element);
    Rect place = look.rect;
    if (look.kind == ElementKind::line) {
      const Segment s = look.segment;
      place = {std::min(s.from.x, s.to.x), std::min(s.from.y, s.to.y), std::abs(s.to.x - s.from.x) + 1,
               std::abs(s.to.y - s.from.y) + 1};
    }
    EXPECT_FALSE(overlaps(page.rect, place))
        << (entry.is_decor ? decor_name(entry.decor) : family_name(entry.element.family)) << " " << entry.element.index;
  }
}

}  // namespace
}  // namespace quorvel::screen
