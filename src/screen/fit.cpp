// Fitting the board into a room, and the window's sizes that follow from it.
#include "fit.hpp"

#include <algorithm>
#include <cmath>

namespace quorvel::screen {
namespace {

// Half-way values go up, as a browser's Math.round does, so the page and the window agree.
double round_half_up(double v) { return std::floor(v + 0.5); }

// Whole logical pixels, and of those the nearest whole device pixel where the ratio is fractional.
double snapped(double v, double ratio) { return round_half_up(round_half_up(v) * ratio) / ratio; }

WindowSize covering(double scale) {
  return {static_cast<int>(std::ceil(kWindowWidth * scale - 1e-9)),
          static_cast<int>(std::ceil(kWindowHeight * scale - 1e-9))};
}

}  // namespace

BoardFit fit_board(PixelRect room, double pixel_ratio) {
  const double ratio = pixel_ratio > 0 ? pixel_ratio : 1;
  const double largest = std::min(room.width / kWindowWidth, room.height / kWindowHeight);
  // A room exactly as wide as some whole number of device pixels may come out a hair short of it.
  const double across = std::max(1.0, std::floor(kWindowWidth * largest * ratio + 1e-9));
  const double scale = across / (kWindowWidth * ratio);
  return {scale,
          {snapped(room.x + (room.width - kWindowWidth * scale) / 2, ratio),
           snapped(room.y + (room.height - kWindowHeight * scale) / 2, ratio)}};
}

WindowSize smallest_window() { return covering(kSmallestScale); }

WindowSize opening_window(double room_width, double room_height, double pixel_ratio) {
  const double fitted = fit_board({0, 0, room_width, room_height}, pixel_ratio).scale;
  return covering(std::min(1.0, fitted));
}

WindowSize minimum_window(double room_width, double room_height, double pixel_ratio) {
  const WindowSize smallest = smallest_window();
  const WindowSize opening = opening_window(room_width, room_height, pixel_ratio);
  return {std::min(smallest.width, opening.width), std::min(smallest.height, opening.height)};
}

}  // namespace quorvel::screen
