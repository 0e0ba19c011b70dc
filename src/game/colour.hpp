// Colours as the rules see them: explicit 0x00BBGGRR values and system colour codes.
#pragma once

#include <cstdint>

namespace quorvel {

using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) | (static_cast<Colour>(blue) << 16);
}

// A system colour has the top bit set and reads back as its code, never as what it resolves to.
inline constexpr Colour kSystemColourBit = 0x80000000u;
inline constexpr Colour kButtonFace = 0x8000000Fu;
inline constexpr Colour kButtonText = 0x80000012u;

inline constexpr Colour kPureGreen = rgb(0, 255, 0);  // a selected playable cell
inline constexpr Colour kPureRed = rgb(255, 0, 0);    // the computer's route in the solution

// The one rule for a highlight: a cell shows itself selected by its pure green background.
constexpr bool shows_selected(Colour back) { return back == kPureGreen; }

constexpr bool is_system_colour(Colour colour) { return (colour & kSystemColourBit) != 0; }
constexpr std::uint8_t red_of(Colour colour) { return static_cast<std::uint8_t>(colour & 0xFFu); }
constexpr std::uint8_t green_of(Colour colour) { return static_cast<std::uint8_t>((colour >> 8) & 0xFFu); }
constexpr std::uint8_t blue_of(Colour colour) { return static_cast<std::uint8_t>((colour >> 16) & 0xFFu); }

}  // namespace quorvel
