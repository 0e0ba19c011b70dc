// Numbers as the screen shows them: a leading space when zero or positive, "-" when negative.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state.hpp"

namespace quorvel {

// " 7", " 150", "-12", " 0".
std::string number_text(std::int64_t value);

// An int, a literal or a 16-bit field is as near to the wide form below as to the 64-bit one, so
// without this a plain number_text(0) would not compile.
inline std::string number_text(int value) { return number_text(std::int64_t{value}); }

// The caption of a digit 0..9, " 0" to " 9", without building a string.
std::string_view digit_text(int digit);

// A whole number of any size. Below 10^15 in magnitude every digit is shown; larger magnitudes
// are written with 15 significant digits and an exponent (" 1.23456789012345E+17").
std::string number_text(WideNumber value);

// Reads number text back into a 16-bit value; empty when the text is not number text in range.
std::optional<std::int16_t> read_number_text(std::string_view text);

}  // namespace quorvel
