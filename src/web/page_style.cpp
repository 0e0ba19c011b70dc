// The page's colours and font families.
#include "page_style.hpp"

namespace quorvel::web {

std::uint32_t page_colour(Colour colour) {
  if (colour == kButtonText) return 0x000000;
  if (is_system_colour(colour)) return 0xEFEFEF;  // the button face, and the window behind
  return (std::uint32_t{red_of(colour)} << 16) | (std::uint32_t{green_of(colour)} << 8) | blue_of(colour);
}

// The page's fonts are the desktop's, shipped with the site under names of its own.
std::string_view font_family(screen::FontFace face) {
  return face == screen::FontFace::black ? "Quorvel Black" : "Quorvel Sans";
}

}  // namespace quorvel::web
