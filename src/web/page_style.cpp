// The page's colours and font families.
#include "page_style.hpp"

namespace quorvel::web {

std::uint32_t page_colour(Colour colour, const screen::SystemColours& system) {
  const Colour shown = screen::resolved(colour, system);
  return (std::uint32_t{red_of(shown)} << 16) | (std::uint32_t{green_of(shown)} << 8) | blue_of(shown);
}

// The page's fonts are the desktop's, shipped with the site under names of its own.
std::string_view font_family(screen::FontFace face) {
  return face == screen::FontFace::black ? "Quorvel Black" : "Quorvel Sans";
}

}  // namespace quorvel::web
