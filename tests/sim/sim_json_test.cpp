// The JSON writer: numbers, strings and the shape of every element, read back by a parser.
#include <gtest/gtest.h>

#include <cmath>

#include "sim_json.hpp"

namespace quorvel::sim {
namespace {

struct NumberCase {
  WideNumber value;
  const char* text;
};

// A whole number exact in a double is written as an integer; anything else as the shortest
// text that reads back as the same double.
TEST(SimJson, NumbersAreIntegersWhileExactAndOtherwiseRoundTrip) {
  const NumberCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {-5.0, "-5"},
      {100000.0, "100000"},
      {-2147483649.0, "-2147483649"},
      {9007199254740991.0, "9007199254740991"},
      {-9007199254740991.0, "-9007199254740991"},
      {9007199254740992.0, "9.007199254740992e+15"},
      {-1e20, "-1e+20"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {std::pow(9.0, 45.0), "8.727963568087712e+42"},  // the largest magnitude a route reaches
  };
  for (const NumberCase& c : cases) {
    const std::string out = json_line(number_json(c.value));
    EXPECT_EQ(out, c.text) << c.text;
    const Json back = Json::parse(out);
    EXPECT_EQ(back.get<double>(), c.value) << out;
  }
}

// JSON has no spelling for infinity or NaN, so they are written as null and the line stays valid.
TEST(SimJson, NumbersWithoutAJsonSpellingAreNull) {
  for (const WideNumber value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(json_line(number_json(value)), "null");
  }
}

// Captions are written so that they read back unchanged, and one that is not UTF-8 is still
// written (with U+FFFD in place of the bad byte) rather than ending the program.
TEST(SimJson, CaptionsReadBackUnchangedAndBadUtf8IsReplaced) {
  constexpr char kControls[] = "nl\n tab\t \x01 nul\0!";  // the NUL inside is part of the text
  const std::string samples[] = {"&New game", " 0", "say \"x\"", "back\\slash",
                                 std::string(kControls, sizeof kControls - 1), "caf\xC3\xA9"};
  for (const std::string& sample : samples) {
    screen::ElementModel board;
    board.set_caption(single(Family::Lbltavoite2), sample);
    const Json back = Json::parse(json_line(elements_json(board)));
    EXPECT_EQ(back.at("Lbltavoite2").at("caption"), sample);
  }
  screen::ElementModel board;
  board.set_caption(single(Family::Lbltavoite2), "bad \xFF byte");
  const Json back = Json::parse(json_line(elements_json(board)));
  EXPECT_EQ(back.at("Lbltavoite2").at("caption"), "bad \xEF\xBF\xBD byte");
}

// Every family is named, array families are arrays by index, and each element has exactly the
// properties of its kind; colours are numbers, system colours their codes.
TEST(SimJson, ElementsAreNamedAndCarryThePropertiesOfTheirKind) {
  const screen::ElementModel board;
  const Json elements = Json::parse(json_line(elements_json(board)));
  const auto keys = [](const Json& element) {
    std::vector<std::string> names;
    for (const auto& entry : element.items()) names.push_back(entry.key());
    return names;
  };
  ASSERT_EQ(elements.size(), static_cast<std::size_t>(kFamilyCount));
  EXPECT_EQ(elements.at("Lblnumba").size(), 45u);
  EXPECT_EQ(elements.at("Lblvalenumbc").size(), 45u);
  EXPECT_EQ(elements.at("Lblmerkkib").size(), 44u);
  EXPECT_EQ(elements.at("Line1").size(), 311u);
  EXPECT_EQ(keys(elements.at("Lblnumba").at(0)), (std::vector<std::string>{"caption", "back", "fore", "visible", "enabled"}));
  EXPECT_EQ(keys(elements.at("Lbltavoite2")), (std::vector<std::string>{"caption", "back", "fore", "visible", "enabled"}));
  EXPECT_EQ(keys(elements.at("Line1").at(310)), (std::vector<std::string>{"fore", "visible"}));
  EXPECT_EQ(keys(elements.at("Cmdstart")), (std::vector<std::string>{"caption", "visible"}));
  EXPECT_EQ(elements.at("Cmdstart").at("caption"), std::string(board.caption(single(Family::Cmdstart))));
  EXPECT_EQ(elements.at("Lblnumba").at(0).at("back"), 2147483663u);  // ButtonFace, 0x8000000F
}

}  // namespace
}  // namespace quorvel::sim
