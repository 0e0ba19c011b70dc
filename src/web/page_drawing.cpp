// The drawing of a repaint, written as the page's painter reads it.
#include "page_drawing.hpp"

#include "page_style.hpp"

namespace quorvel::web {
namespace {

// A record's code, font, alignment or length as the number the drawing holds.
template <typename Value>
double number(Value value) {
  return static_cast<double>(value);
}
}  // namespace

// Uses the system colours begin() stored, so begin() comes before the drawing calls. Red 255,
// green 128, blue 0 gives 0xFF8000, or 16744448, which a double holds exactly.
double PageDrawing::colour_number(Colour colour) const { return number(page_colour(colour, system_)); }

void PageDrawing::fill_rect(screen::PixelRect rect, Colour colour) {
  records_.insert(records_.end(),
                  {number(DrawingCode::fill_rect), rect.x, rect.y, rect.width, rect.height, colour_number(colour)});
}

void PageDrawing::draw_text(screen::PixelRect rect, std::string_view text, screen::FontRole font, Colour colour,
                            screen::Align align) {
  // Eight numbers, as kDrawTextRecord says; the page is given that stride, so the two must change
  // together.
  records_.insert(records_.end(), {number(DrawingCode::draw_text), rect.x, rect.y, rect.width, rect.height,
                                   colour_number(colour), number(font), number(align)});
  texts_ += text;
  // The record holds no offset or length, so texts pair with text records by order alone; an empty
  // text still adds its NUL.
  texts_ += kTextEnd;
}

void PageDrawing::draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) {
  records_.insert(records_.end(), {number(DrawingCode::draw_line), from.x, from.y, to.x, to.y, colour_number(colour)});
}

void PageDrawing::begin(std::span<const screen::PixelRect> regions, const screen::SystemColours& system) {
  system_ = system;
  rects_.clear();
  // Two regions give eight numbers; PageHost::repaint divides by 4 to get the count.
  for (const screen::PixelRect& r : regions) rects_.insert(rects_.end(), {r.x, r.y, r.width, r.height});
  records_.clear();
  texts_.clear();
}

}  // namespace quorvel::web
