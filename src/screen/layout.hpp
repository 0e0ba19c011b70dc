// Where everything stands on the window, in twips (1/1440 inch) from the client area's top left.
#pragma once

#include "board.hpp"

namespace quorvel::screen {

inline constexpr int kTwipsPerPixel = 15;  // at 96 pixels per inch
inline constexpr int kClientWidth = 15090;
inline constexpr int kClientHeight = 9045;
inline constexpr int kCellSize = 255;

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  constexpr int right() const { return left + width; }
  constexpr int bottom() const { return top + height; }
  constexpr bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  friend constexpr bool operator==(Rect, Rect) = default;
};

struct Point {
  int x = 0, y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Segment {
  Point from, to;
  friend constexpr bool operator==(Segment, Segment) = default;
};

// Playable and overlay cells of a lane and column share this rectangle.
Rect cell_rect(Lane lane, int column);
Rect outer_sign_rect(int gap);
Rect inner_sign_rect(int gap);
// Connector line n (0..310): the fan into column 0, then seven lines per gap.
Segment connector_segment(int line);

}  // namespace quorvel::screen
