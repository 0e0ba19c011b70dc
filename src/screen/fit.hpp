// The board fitted into the room a front end gives it: its scale and its place, one rule for the
// window and the page.
#pragma once

#include "pixels.hpp"

namespace quorvel::screen {

// The smallest scale the window shows the board at: below it the 12-pixel digits stop being
// legible.
inline constexpr double kSmallestScale = 0.75;

struct BoardFit {
  double scale = 1;
  PixelPoint offset;  // the board's top left, in the room's logical pixels

  // A point of the room in the board's logical pixels, and a place of the board in the room's.
  constexpr PixelPoint to_board(PixelPoint p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
  constexpr PixelRect to_board(PixelRect r) const {
    return {(r.x - offset.x) / scale, (r.y - offset.y) / scale, r.width / scale, r.height / scale};
  }
  constexpr PixelRect to_room(PixelRect r) const {
    return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale};
  }
  // Where the whole board stands in the room.
  constexpr PixelRect board() const { return to_room(kWindowRect); }
  friend constexpr bool operator==(const BoardFit&, const BoardFit&) = default;
};

// The board in `room` (logical pixels) at `pixel_ratio` device pixels to the logical pixel: the
// largest scale at which it fits whole and keeps its shape, rounded down so that it spans whole
// device pixels across (one at least), and centred, on whole logical pixels and of those on the
// nearest whole device pixel, so that its lines and text land on the device's pixels.
BoardFit fit_board(PixelRect room, double pixel_ratio);

struct WindowSize {
  int width = 0, height = 0;
  friend constexpr bool operator==(WindowSize, WindowSize) = default;
};

// The smallest window: the board at kSmallestScale, in whole logical pixels.
WindowSize smallest_window();
// The window as it opens on a screen with this much room (logical pixels): the board's own size,
// or where that does not fit, the board at the largest scale that does. Its minimum is the
// smallest window, or this where the screen has less room than that.
WindowSize opening_window(double room_width, double room_height, double pixel_ratio);
WindowSize minimum_window(double room_width, double room_height, double pixel_ratio);

}  // namespace quorvel::screen
