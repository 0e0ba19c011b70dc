// Writing numbers as screen text and reading them back from a caption.
#include "number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quorvel {
namespace {

// Magnitudes from here on are written in exponent form; everything below is exact in a double.
constexpr double kExponentFormFrom = 1e15;

constexpr std::string_view kDigitTexts[] = {" 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9"};

}  // namespace

std::string_view digit_text(int digit) {
  return digit >= 0 && digit <= 9 ? kDigitTexts[digit] : std::string_view{" 0"};
}

std::string number_text(std::int64_t value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;  // 24 characters hold every 64-bit value
  std::string text;
  if (value >= 0) text.push_back(' ');
  text.append(digits, end);
  return text;
}

std::string number_text(WideNumber value) {
  if (std::isnan(value)) return " 0";  // no evaluation produces one; shown harmlessly all the same
  if (std::fabs(value) < kExponentFormFrom) return number_text(static_cast<std::int64_t>(value));
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14E", value);
  std::string text = value >= 0 ? " " : "";
  text += buffer;
  return text;
}

std::optional<std::int16_t> read_number_text(std::string_view text) {
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int16_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quorvel
