// The board's places as Qt's rectangles: twips and logical pixels to QRect.
#pragma once

#include <QRect>
#include <cmath>

#include "layout.hpp"
#include "pixels.hpp"

namespace quorvel::qt {

// The whole logical pixels that cover a rectangle of logical pixels.
inline QRect to_qt_aligned(screen::PixelRect r) {
  const int left = static_cast<int>(std::floor(r.x));
  const int top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.right())) - left, static_cast<int>(std::ceil(r.bottom())) - top};
}

}  // namespace quorvel::qt
