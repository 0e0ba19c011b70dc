// Number text: how numbers are written on screen and how captions are read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

#include "number_text.hpp"

namespace quorvel {
namespace {

struct TextCase {
  double value;
  const char* text;
};

// Zero and positive numbers take one leading space, negative ones a "-"; every digit is written
// while the magnitude stays below 10^15, so a target far below the 32-bit range is shown whole.
TEST(NumberText, WholeNumbersAreWrittenWithTheirSign) {
  const TextCase cases[] = {
      {7, " 7"},
      {150, " 150"},
      {-12, "-12"},
      {0, " 0"},
      {-0.0, " 0"},  // a negative value multiplied by 0 is still shown as zero
      {100000, " 100000"},
      {-32768, "-32768"},
      {2147483647, " 2147483647"},
      {-2147483648.0, "-2147483648"},
      {-2147483649.0, "-2147483649"},
      {-31381059609.0, "-31381059609"},  // -(9^11)
      {999999999999999.0, " 999999999999999"},
      {-999999999999999.0, "-999999999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_text(WideNumber{c.value}), c.text) << c.value;
  }
}

// Below 10^15 the integer form writes the same text as the wide form.
TEST(NumberText, IntegerFormMatchesWideForm) {
  const std::int64_t values[] = {0, 7, 150, -12, 32767, -32768, 2147483647, -2147483648LL, 999999999999999LL};
  for (const std::int64_t value : values) {
    EXPECT_EQ(number_text(value), number_text(static_cast<WideNumber>(value))) << value;
  }
}

// A plain literal and a 16-bit field are written without a cast to pick the form.
TEST(NumberText, PlainIntegersNeedNoCast) {
  EXPECT_EQ(number_text(0), " 0");
  EXPECT_EQ(number_text(std::int16_t{-7}), "-7");
}

// From 10^15 on, a magnitude is written in exponent form with 15 significant digits, still with
// the leading space or "-".
TEST(NumberText, HugeMagnitudesUseExponentFormWithFifteenDigits) {
  const TextCase cases[] = {
      {1e15, " 1.00000000000000E+15"},
      {-1e15, "-1.00000000000000E+15"},
      {-1853020188851841.0, "-1.85302018885184E+15"},      // -(9^16)
      {-16677181699666569.0, "-1.66771816996666E+16"},     // -(9^17)
      {-8.727963568087712e42, "-8.72796356808771E+42"},    // about -(9^45), the largest magnitude
  };
  const std::regex exponent_form(R"([ -][1-9]\.[0-9]{14}E\+[0-9]{2})");
  for (const auto& c : cases) {
    const std::string text = number_text(WideNumber{c.value});
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_TRUE(std::regex_match(text, exponent_form)) << text;
    // Fifteen significant digits keep the value to within one part in 10^14.
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr) / c.value, 1.0, 1e-14) << text;
  }
}

// Every 16-bit value comes back from its own text, which is how cell captions are read.
TEST(NumberText, ReadBackRoundTripsEverySixteenBitValue) {
  for (int value = std::numeric_limits<std::int16_t>::min(); value <= std::numeric_limits<std::int16_t>::max();
       ++value) {
    const auto read = read_number_text(number_text(value));
    ASSERT_TRUE(read.has_value()) << value;
    ASSERT_EQ(*read, value);
  }
  for (int digit = 0; digit <= 9; ++digit) EXPECT_EQ(read_number_text(digit_text(digit)), digit);
}

// Text that is not number text of a 16-bit value reads back as nothing, never as a guess.
TEST(NumberText, ReadBackRejectsNonNumberText) {
  const char* rejected[] = {"", " ", "-", "+", "x", "abc", " 7x", "7 ", "  7", " +7", "1.5", " 1E+15",
                            " 32768", "-32769", " 100000", "Score to count:"};
  for (const char* text : rejected) EXPECT_FALSE(read_number_text(text).has_value()) << '"' << text << '"';
}

// Digit captions are " 0" to " 9", with the leading space.
TEST(NumberText, DigitCaptionsHaveTheLeadingSpace) {
  for (int digit = 0; digit <= 9; ++digit) {
    EXPECT_EQ(digit_text(digit), number_text(digit));
    EXPECT_EQ(digit_text(digit), std::string(" ") + static_cast<char>('0' + digit));
  }
}

}  // namespace
}  // namespace quorvel
