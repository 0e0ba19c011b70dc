// The drawing primitives a front end implements; the shared layer decides what to draw with them.
#pragma once

#include <string_view>

#include "colour.hpp"
#include "element_table.hpp"
#include "pixels.hpp"

namespace quorvel::screen {

// Everything is given in logical pixels. Colours are the board's codes: a front end resolves the
// two system colours (ButtonFace, ButtonText) to its own button face and text colours.
class Painter {
 public:
  virtual ~Painter() = default;
  // Fills a rectangle with one colour.
  virtual void fill_rect(PixelRect rect, Colour colour) = 0;
  // Draws a caption at the top of its label's rectangle, aligned left, right or centred across
  // it, cut off at the rectangle's edges.
  virtual void draw_text(PixelRect rect, std::string_view text, FontRole font, Colour colour, Align align) = 0;
  // Draws a solid line one logical pixel wide (whole device pixels, sharp) between two points.
  virtual void draw_line(PixelPoint from, PixelPoint to, Colour colour) = 0;
};

}  // namespace quorvel::screen
