// How the board's colours and fonts are named on the page: the module's painter and the facts
// written into the page at build time name them alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "colour.hpp"
#include "legible_colour.hpp"
#include "painter.hpp"

namespace quorvel::web {

// The colour a board colour code paints on the page, as 0xRRGGBB: the system colours resolve to
// the browser's, by default the desktop's light button face and text, which a light browser keeps.
std::uint32_t page_colour(Colour colour, const screen::SystemColours& system = {});

// The family names the page gives its own fonts, by face.
std::string_view font_family(screen::FontFace face);

// The page's own lines around the board, in CSS pixels, whatever their text: the "How to play"
// line below it and the turn-sideways line above it on an upright phone; the board's fit counts
// them, and a margin round the board.
inline constexpr int kHowtoLineHeight = 28;
inline constexpr int kTurnLineHeight = 32;
inline constexpr int kFitMargin = 8;

}  // namespace quorvel::web
