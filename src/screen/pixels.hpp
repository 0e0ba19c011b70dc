// Logical pixels: the window's coordinates as every front end paints and hit-tests them.
#pragma once

#include <algorithm>

#include "layout.hpp"

namespace quorvel::screen {

// A logical pixel is kTwipsPerPixel twips; a front end scales logical pixels to its device pixels
// (a pixel ratio of 2 on a high-density screen).
inline constexpr int kWindowWidth = kClientWidth / kTwipsPerPixel;    // 1006
inline constexpr int kWindowHeight = kClientHeight / kTwipsPerPixel;  // 603

struct PixelPoint {
  double x = 0, y = 0;
  friend constexpr bool operator==(PixelPoint, PixelPoint) = default;
};

struct PixelRect {
  double x = 0, y = 0, width = 0, height = 0;
  constexpr double right() const { return x + width; }
  constexpr double bottom() const { return y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  constexpr bool contains(const PixelRect& o) const {
    return x <= o.x && y <= o.y && o.right() <= right() && o.bottom() <= bottom();
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr PixelRect united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const double left = std::min(x, o.x), top = std::min(y, o.y);
    return {left, top, std::max(right(), o.right()) - left, std::max(bottom(), o.bottom()) - top};
  }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr PixelRect kWindowRect{0, 0, kWindowWidth, kWindowHeight};

constexpr double twips_to_pixels(int twips) { return twips / static_cast<double>(kTwipsPerPixel); }
constexpr PixelPoint to_pixels(Point p) { return {twips_to_pixels(p.x), twips_to_pixels(p.y)}; }
constexpr PixelRect to_pixels(Rect r) {
  return {twips_to_pixels(r.left), twips_to_pixels(r.top), twips_to_pixels(r.width), twips_to_pixels(r.height)};
}

}  // namespace quorvel::screen
