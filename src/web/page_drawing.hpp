// The drawing of one repaint as the page's painter takes it, in one call rather than one for each
// of its hundreds of primitives: in Chromium those calls from the module into the page's script
// cost more than reading the same numbers back from one buffer.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "legible_colour.hpp"
#include "painter.hpp"

namespace quorvel::web {

// What each record of a drawing starts with, and the numbers after it:
//   fill_rect  x, y, width, height, colour
//   draw_text  x, y, width, height, colour, font, align
//   draw_line  x1, y1, x2, y2, colour
// all in logical pixels, colours as 0xRRGGBB. The texts hold each text record's text in turn,
// each ended by a NUL, which no caption holds.
enum class DrawingCode { fill_rect = 0, draw_text = 1, draw_line = 2 };
inline constexpr std::size_t kFillRectRecord = 6, kDrawTextRecord = 8, kDrawLineRecord = 6;
inline constexpr char kTextEnd = '\0';

class PageDrawing final : public screen::Painter {
 public:
  void fill_rect(screen::PixelRect rect, Colour colour) override;
  void draw_text(screen::PixelRect rect, std::string_view text, screen::FontRole font, Colour colour,
                 screen::Align align) override;
  void draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) override;

  // Starts the drawing of a repaint of these regions, its system colours resolved as `system`
  // says, keeping the room the last one took.
  void begin(std::span<const screen::PixelRect> regions, const screen::SystemColours& system = {});
  // The drawing as the page's painter takes it: x, y, width and height of each region, the
  // records, and the captions' texts one after the other.
  std::span<const double> rects() const { return rects_; }
  std::span<const double> records() const { return records_; }
  std::string_view texts() const { return texts_; }

 private:
  double colour_number(Colour colour) const;

  std::vector<double> rects_;
  std::vector<double> records_;
  std::string texts_;
  screen::SystemColours system_;
};

}  // namespace quorvel::web
