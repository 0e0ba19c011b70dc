// The JSON writer: numbers, strings and the shape of every element, read back by a parser.
#include <gtest/gtest.h>

#include <cmath>

#include "json_reader.hpp"
#include "sim_json.hpp"

namespace quorvel::sim {
namespace {

using testing::Json;
using testing::parse_json;

struct NumberCase {
  WideNumber value;
  const char* text;
};

// A whole number exact in a double is written as an integer; anything else with 17 digits.
TEST(SimJson, NumbersAreIntegersWhileExactAndOtherwiseFullPrecision) {
  const NumberCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {-5.0, "-5"},
      {100000.0, "100000"},
      {-2147483649.0, "-2147483649"},
      {9007199254740991.0, "9007199254740991"},
      {-9007199254740991.0, "-9007199254740991"},
      {9007199254740992.0, "9007199254740992"},
      {-1e20, "-1e+20"},
      {0.5, "0.5"},
      {0.1, "0.10000000000000001"},
      {std::pow(9.0, 45.0), "8.727963568087712e+42"},  // the largest magnitude a route reaches
  };
  for (const NumberCase& c : cases) {
    std::string out;
    append_json_number(out, c.value);
    EXPECT_EQ(out, c.text) << c.text;
    const std::optional<Json> back = parse_json(out);
    ASSERT_TRUE(back.has_value()) << out;
    EXPECT_EQ(back->number, c.value) << out;
  }
}

// JSON has no spelling for infinity or NaN, so they are written as null and the line stays valid.
TEST(SimJson, NumbersWithoutAJsonSpellingAreNull) {
  for (const WideNumber value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    std::string out;
    append_json_number(out, value);
    EXPECT_EQ(out, "null");
  }
}

// Quotes, backslashes and control characters are escaped and read back unchanged.
TEST(SimJson, StringsAreEscapedAndReadBackUnchanged) {
  constexpr char kControls[] = "nl\n tab\t \x01 nul\0!";  // the NUL inside is part of the text
  const std::string samples[] = {"&New game", " 0", "say \"x\"", "back\\slash",
                                 std::string(kControls, sizeof kControls - 1), "caf\xC3\xA9"};
  for (const std::string& sample : samples) {
    std::string out;
    append_json_string(out, sample);
    const std::optional<Json> back = parse_json(out);
    ASSERT_TRUE(back.has_value()) << out;
    EXPECT_EQ(back->text, sample) << out;
  }
  std::string out;
  append_json_string(out, "a\"b\\c\n");
  EXPECT_EQ(out, R"("a\"b\\c\u000a")");
}

// Every family is named, array families are arrays by index, and each element has exactly the
// properties of its kind; colours are numbers, system colours their codes.
TEST(SimJson, ElementsAreNamedAndCarryThePropertiesOfTheirKind) {
  const screen::ElementModel board;
  std::string out;
  append_elements_json(out, board);
  const std::optional<Json> elements = parse_json(out);
  ASSERT_TRUE(elements.has_value());
  ASSERT_EQ(elements->members.size(), static_cast<std::size_t>(kFamilyCount));
  EXPECT_EQ((*elements)["Lblnumba"].items.size(), 45u);
  EXPECT_EQ((*elements)["Lblvalenumbc"].items.size(), 45u);
  EXPECT_EQ((*elements)["Lblmerkkib"].items.size(), 44u);
  EXPECT_EQ((*elements)["Line1"].items.size(), 311u);
  EXPECT_EQ((*elements)["Lblnumba"][0].keys(), (std::vector<std::string>{"caption", "back", "fore", "visible", "enabled"}));
  EXPECT_EQ((*elements)["Lbltavoite2"].keys(), (std::vector<std::string>{"caption", "back", "fore", "visible", "enabled"}));
  EXPECT_EQ((*elements)["Line1"][310].keys(), (std::vector<std::string>{"fore", "visible"}));
  EXPECT_EQ((*elements)["Cmdstart"].keys(), (std::vector<std::string>{"caption", "visible"}));
  EXPECT_EQ((*elements)["Cmdstart"]["caption"].text, board.caption(single(Family::Cmdstart)));
  EXPECT_EQ((*elements)["Lblnumba"][0]["back"].text, "2147483663");  // ButtonFace, 0x8000000F
}

}  // namespace
}  // namespace quorvel::sim
