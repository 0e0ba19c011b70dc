// Every element of the window as it is created: place, captions, colours, font, alignment.
#pragma once

#include <span>
#include <string_view>

#include "board.hpp"
#include "colour.hpp"
#include "layout.hpp"
#include "painter.hpp"

namespace quorvel::screen {

inline constexpr Colour kBlack = rgb(0, 0, 0);
inline constexpr Colour kWhite = rgb(255, 255, 255);
inline constexpr Colour kSilver = rgb(192, 192, 192);
inline constexpr Colour kYellow = rgb(255, 255, 0);
inline constexpr Colour kCyan = rgb(0, 255, 255);
inline constexpr Colour kMagenta = rgb(255, 0, 255);
inline constexpr Colour kOrange = rgb(255, 128, 0);

// The elements that the rules never touch.
enum class Decor : std::uint8_t {
  Lblotsikko, Lblohje1, Lblohje2, Lblohje3, Lblonmerkki1, Lblonmerkki2,
  Lbldir, Lblcopy, Lblwritten, Line2, Line3, Line4,
};
inline constexpr int kDecorCount = static_cast<int>(Decor::Line4) + 1;

struct ElementLook {
  ElementKind kind = ElementKind::label;
  Rect rect;        // labels and buttons
  Segment segment;  // lines
  std::string_view caption;
  Colour fore = kBlack;  // text colour of a label, colour of a line
  Colour back = kBlack;  // background of a label, face of a button
  FontRole font = FontRole::window_default;
  Align align = Align::left;
  bool visible = true;
};

// The front ends that show the board: the desktop window and the browser's page. The attribution
// label (Lblwritten) says what each is made with: the window Qt, the page WebAssembly.
enum class FrontEnd : std::uint8_t { window, page };

ElementLook element_look(ElementId element);
// A decorative element as `front_end` shows it; only the attribution differs between the two.
ElementLook decor_look(Decor decor, FrontEnd front_end);
std::string_view decor_name(Decor decor);
ElementLook attribution_look(FrontEnd front_end);

// One entry of the element order: an element of the board or a decorative one.
struct OrderEntry {
  bool is_decor;
  ElementId element;  // when !is_decor
  Decor decor;        // when is_decor
};

// The window's elements from the uppermost to the lowermost; where two overlap, the one that
// comes first is drawn over the other.
std::span<const OrderEntry> element_order();

}  // namespace quorvel::screen
