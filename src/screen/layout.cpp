// The placement rules of the track: cells along the U, signs beside the gaps, lines between cells.
#include "layout.hpp"

#include <array>

namespace quorvel::screen {
namespace {

constexpr int kSignHeight = 375;
constexpr int kSignWidth = 255;
constexpr int kCornerInnerSignWidth = 230;
constexpr int kHalfCell = 120;        // attachment points lie 120 twips from a cell's edge
constexpr int kFarEdge = kCellSize - 15;  // the last pixel row or column inside a cell
constexpr Point kTotalAttachment{1680, 3480};  // right point of the total label

// Outer and inner sign places of the gaps at and between the corners, 18 to 23.
struct CornerSigns {
  Point outer, inner;
};
constexpr std::array<CornerSigns, 6> kCornerSigns{{
    {{13800, 2400}, {12960, 4200}},
    {{14880, 3720}, {13200, 4440}},
    {{14880, 4920}, {13200, 4920}},
    {{14880, 5520}, {13200, 5520}},
    {{14880, 6840}, {13200, 6120}},
    {{13800, 8040}, {12960, 6240}},
}};
constexpr int kFirstCornerGap = 18;
constexpr int kLastCornerGap = 23;

// The two lanes joined by line m (0..6) of a gap: a-a, a-b, b-a, b-b, b-c, c-b, c-c.
constexpr std::array<std::array<Lane, 2>, 7> kGapLines{{
    {Lane::a, Lane::a}, {Lane::a, Lane::b}, {Lane::b, Lane::a}, {Lane::b, Lane::b},
    {Lane::b, Lane::c}, {Lane::c, Lane::b}, {Lane::c, Lane::c},
}};

Point left_point(Rect r) { return {r.left, r.top + kHalfCell}; }
Point right_point(Rect r) { return {r.left + kFarEdge, r.top + kHalfCell}; }
Point top_point(Rect r) { return {r.left + kHalfCell, r.top}; }
Point bottom_point(Rect r) { return {r.left + kHalfCell, r.top + kFarEdge}; }

}  // namespace

Rect cell_rect(Lane lane, int column) {
  const int k = lane_code(lane);
  const int i = column;
  int left = 0;
  int top = 0;
  if (i <= 18) {
    left = 1920 + 600 * i;
    top = 2760 + 600 * k;
  } else if (i == 19) {
    left = 14640 - 600 * k;
    top = 2760 + 600 * k;
  } else if (i <= 22) {
    left = 14640 - 600 * k;
    top = 4680 + 600 * (i - 20);
  } else if (i == 23) {
    left = 14640 - 600 * k;
    top = 7800 - 600 * k;
  } else {
    left = 12720 - 600 * (i - 24);
    top = 7800 - 600 * k;
  }
  return {left, top, kCellSize, kCellSize};
}

Rect outer_sign_rect(int gap) {
  if (gap < kFirstCornerGap) return {2280 + 600 * gap, 2400, kSignWidth, kSignHeight};
  if (gap > kLastCornerGap) return {12480 - 600 * (gap - 24), 8040, kSignWidth, kSignHeight};
  const Point at = kCornerSigns[static_cast<std::size_t>(gap - kFirstCornerGap)].outer;
  return {at.x, at.y, kSignWidth, kSignHeight};
}

Rect inner_sign_rect(int gap) {
  if (gap < kFirstCornerGap) return {2280 + 600 * gap, 4200, kSignWidth, kSignHeight};
  if (gap > kLastCornerGap) return {12480 - 600 * (gap - 24), 6240, kSignWidth, kSignHeight};
  const Point at = kCornerSigns[static_cast<std::size_t>(gap - kFirstCornerGap)].inner;
  return {at.x, at.y, kCornerInnerSignWidth, kSignHeight};
}

Segment connector_segment(int line) {
  if (line < kLanes) return {kTotalAttachment, left_point(cell_rect(static_cast<Lane>(line), 0))};
  const int gap = (line - kLanes) / 7;
  const auto lanes = kGapLines[static_cast<std::size_t>((line - kLanes) % 7)];
  const Rect from = cell_rect(lanes[0], gap);
  const Rect to = cell_rect(lanes[1], gap + 1);
  if (gap <= 18) return {right_point(from), left_point(to)};
  if (gap <= 22) return {bottom_point(from), top_point(to)};
  return {left_point(from), right_point(to)};
}

}  // namespace quorvel::screen
