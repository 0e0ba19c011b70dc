// The drawing primitives a front end implements, and the fonts it draws the captions in; the
// shared layer decides what to draw with them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "colour.hpp"
#include "pixels.hpp"

namespace quorvel::screen {

// The fonts of the layout, by what they are for.
enum class FontRole : std::uint8_t {
  window_default,  // Lbldir and the buttons
  cell,            // cells, instructions, the total
  status,          // target, messages, status row
  sign,            // operator signs and "="
  attribution,     // the heavy slanted face, small
  title,           // the heavy slanted face, large
};
inline constexpr int kFontRoleCount = static_cast<int>(FontRole::title) + 1;

// The two faces of the board: a plain sans serif with Arial's metrics, and a heavy slanted one
// (Arial Black italic, where it is installed). Each front end names the families it draws them with.
enum class FontFace : std::uint8_t { sans, black };

// A font of the layout. Sizes are in logical pixels, the points at 96 pixels per inch, so
// captions keep their proportions to the twip geometry whatever dpi the screen reports.
struct FontSpec {
  FontFace face;
  int pixel_size;
  int weight;  // 400 regular, 700 bold, 900 black, as CSS counts
  bool italic;
};

inline constexpr std::array<FontSpec, kFontRoleCount> kFonts{{
    {FontFace::sans, 11, 400, false},   // small and regular: "DIRECTION FOR COUNTING" fits 153 pixels
    {FontFace::sans, 13, 700, false},   // 9.75 pt bold
    {FontFace::sans, 16, 700, false},   // 12 pt bold
    {FontFace::sans, 19, 700, false},   // 14.25 pt bold
    {FontFace::black, 19, 900, true},   // 14.25 pt
    {FontFace::black, 64, 900, true},   // 48 pt
}};

constexpr const FontSpec& font_spec(FontRole role) { return kFonts[static_cast<std::size_t>(role)]; }

enum class Align : std::uint8_t { left, right, centre };

// Everything is given in logical pixels. Colours are the board's codes: a front end resolves the
// two system colours (ButtonFace, ButtonText) to its own button face and text colours.
class Painter {
 public:
  virtual ~Painter() = default;
  // Fills a rectangle with one colour.
  virtual void fill_rect(PixelRect rect, Colour colour) = 0;
  // Draws a caption at the top of its label's rectangle, aligned left, right or centred across
  // it, cut off at the rectangle's top and bottom. A caption wider than the rectangle is drawn
  // narrowed to its width, whole.
  virtual void draw_text(PixelRect rect, std::string_view text, FontRole font, Colour colour, Align align) = 0;
  // Draws a solid line one logical pixel wide (whole device pixels, sharp) between two points.
  virtual void draw_line(PixelPoint from, PixelPoint to, Colour colour) = 0;
};

}  // namespace quorvel::screen
