// The browser version's board: what the board controller decides reaches the page as one call
// of the page's script each, with the names, texts, places and colours the page needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "page_drawing.hpp"
#include "page_style.hpp"
#include "web_board.hpp"

namespace quorvel::web {
namespace {

// The page's script as the board sees it: every call, as text, in order.
struct RecordingPage {
  std::vector<std::string> calls;
  std::vector<double> painted_rects;  // the damage of the last paint
  std::vector<unsigned> fill_colours;
  std::vector<std::string> captions;  // the texts the last paint drew
  int draws = 0;

  std::vector<std::string> starting(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }
};
RecordingPage page;

std::string text_of(const char* text, int length) { return {text, static_cast<std::size_t>(length)}; }

// The caption from byte `at` of the texts up to the NUL that ends it, as the page's script splits
// them; `at` moves past the NUL.
std::string take_caption(std::string_view texts, std::size_t& at) {
  const std::size_t end = std::min(texts.find(kTextEnd, at), texts.size());
  std::string caption(texts.substr(at, end - at));
  at = std::min(end + 1, texts.size());
  return caption;
}

}  // namespace
}  // namespace quorvel::web

using quorvel::web::page;
using quorvel::web::text_of;

extern "C" {
void quorvel_page_show_button(int which, int visible) {
  page.calls.push_back((visible != 0 ? "show " : "hide ") + std::to_string(which));
}
void quorvel_page_focus_button(int which) { page.calls.push_back("focus button " + std::to_string(which)); }
void quorvel_page_focus_board() { page.calls.push_back("focus board"); }
void quorvel_page_arm_countdown(double delay_ms) { page.calls.push_back("arm " + std::to_string(static_cast<int>(delay_ms))); }
void quorvel_page_disarm_countdown() { page.calls.push_back("disarm"); }
void quorvel_page_clock_running(int running) { page.calls.push_back(running != 0 ? "clock runs" : "clock stands"); }
void quorvel_page_focus_cell(int part, const char* name, int length) {
  page.calls.push_back("focus cell " + std::to_string(part) + ": " + text_of(name, length));
}
void quorvel_page_speak(const char* text, int length) { page.calls.push_back("speak " + text_of(text, length)); }
void quorvel_page_part_shown(int part, int shown) {
  page.calls.push_back((shown != 0 ? "shown " : "hidden ") + std::to_string(part));
}
void quorvel_page_part_renamed(int part, const char* name, int length) {
  page.calls.push_back("renamed " + std::to_string(part) + ": " + text_of(name, length));
}
// The drawing read back as page_drawing.hpp lays it out: the fills' colours kept, every
// primitive counted and every caption's text cut from the texts by its length.
void quorvel_paint(const double* rects, int rect_count, const double* drawing, int drawing_length, const char* texts,
                   int text_bytes) {
  using quorvel::web::DrawingCode;
  page.painted_rects.assign(rects, rects + 4 * rect_count);
  page.fill_colours.clear();
  page.captions.clear();
  page.draws = 0;
  page.calls.push_back("paint " + std::to_string(rect_count));
  const std::string all = text_of(texts, text_bytes);
  std::size_t at = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(drawing_length); ++page.draws) {
    const auto record = static_cast<DrawingCode>(drawing[i]);
    if (record == DrawingCode::fill_rect) {
      page.fill_colours.push_back(static_cast<unsigned>(drawing[i + 5]));
      i += quorvel::web::kFillRectRecord;
    } else if (record == DrawingCode::draw_text) {
      page.captions.push_back(quorvel::web::take_caption(all, at));
      i += quorvel::web::kDrawTextRecord;
    } else {
      EXPECT_EQ(record, DrawingCode::draw_line);
      i += quorvel::web::kDrawLineRecord;
    }
  }
  EXPECT_EQ(at, all.size()) << "every byte of the texts belongs to a caption";
}
}

namespace quorvel::web {
namespace {

class WebBoardTest : public ::testing::Test {
 protected:
  double now = 0;
  WebBoard board{ChurnClock::frozen(), [this] { return now; }};

  void SetUp() override { page = {}; }
  const GameState& state() const { return board.controller().state(); }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
};

// Started, the page shows "&Start" with the keyboard on it and paints the whole board; a level
// puts the screen reader's focus on the cursor's cell, with its name, before the board takes the
// keyboard, and arms the countdown's timer for the first second.
TEST_F(WebBoardTest, TheBoardsDecisionsReachThePage) {
  board.start();
  EXPECT_EQ(page.starting("show"), std::vector<std::string>{"show 0"});
  EXPECT_EQ(page.starting("focus"), std::vector<std::string>{"focus button 0"});
  EXPECT_EQ(page.starting("disarm").size(), 1u);
  EXPECT_EQ(page.painted_rects, (std::vector<double>{0, 0, screen::kWindowWidth, screen::kWindowHeight}));

  page.calls.clear();
  ASSERT_TRUE(board.controller().press(Button::start));
  const int cursor = screen::playable_part({Lane::b, 1});
  const std::vector<std::string> focus = page.starting("focus");
  ASSERT_EQ(focus.size(), 2u);
  EXPECT_EQ(focus[0], "focus cell " + std::to_string(cursor) + ": " + board.controller().part_name(cursor));
  EXPECT_EQ(focus[1], "focus board");
  EXPECT_EQ(page.starting("arm"), std::vector<std::string>{"arm 1000"});
  EXPECT_EQ(page.starting("speak").size(), 1u);
  EXPECT_TRUE(page.starting("speak")[0].starts_with("speak Level : 1, Score to count: "));

  // A lane letter: the clicked cell is renamed with its highlight, which is how the page learns
  // of the selection.
  page.calls.clear();
  now = 1000;
  board.controller().countdown_fired();
  EXPECT_EQ(page.starting("arm"), std::vector<std::string>{"arm 1000"});
  ASSERT_TRUE(board.key(std::string(1, lane_letter(route(1)))));
  const int clicked = screen::playable_part({route(1), 1});
  bool renamed = false;
  for (const std::string& call : page.starting("renamed " + std::to_string(clicked) + ": ")) {
    renamed = renamed || call.find(", selected") != std::string::npos;
  }
  EXPECT_TRUE(renamed);
  EXPECT_FALSE(board.key("Tab"));
  EXPECT_FALSE(board.key("x"));
}

// A pause reaches the page as the clock standing, the timer disarmed, the whole board painted
// covered (no digit among the captions), every shown cell renamed without its digit (a sign to
// nothing), and the pause's words said; going on, as the clock running and the timer armed for
// the kept fraction.
TEST_F(WebBoardTest, APauseReachesThePage) {
  board.start();
  ASSERT_TRUE(board.controller().press(Button::start));
  EXPECT_EQ(page.starting("clock"), (std::vector<std::string>{"clock stands", "clock runs"}));
  page.calls.clear();
  now = 400;
  board.controller().player_away();
  EXPECT_EQ(page.starting("clock"), std::vector<std::string>{"clock stands"});
  EXPECT_EQ(page.starting("disarm").size(), 1u);
  EXPECT_EQ(page.painted_rects, (std::vector<double>{0, 0, screen::kWindowWidth, screen::kWindowHeight}));
  const std::string_view total = board.controller().model().caption(single(Family::Lbltotal1));
  for (const std::string& caption : page.captions) {
    const bool digit = caption.size() == 1 && std::isdigit(static_cast<unsigned char>(caption[0])) != 0;
    EXPECT_TRUE(!digit || caption == total) << "a cell's digit on the covered board: " << caption;
  }
  const std::vector<std::string> renamed = page.starting("renamed ");
  ASSERT_FALSE(renamed.empty());
  for (const std::string& call : renamed) {
    const bool sign = std::stoi(call.substr(std::string("renamed ").size())) >= screen::kFirstSignPart;
    EXPECT_TRUE(call.ends_with(sign ? ": " : ": Paused while away. Press P to go on.")) << call;
  }
  EXPECT_EQ(page.starting("speak"), std::vector<std::string>{"speak Paused while away. Press P to go on."});

  page.calls.clear();
  now = 5000;
  ASSERT_TRUE(board.key("Enter"));
  EXPECT_EQ(page.starting("clock"), std::vector<std::string>{"clock runs"});
  EXPECT_EQ(page.starting("arm"), std::vector<std::string>{"arm 600"});
  EXPECT_EQ(page.starting("speak"), std::vector<std::string>{"speak Going on, 150 seconds left"});
}

// A repaint is one call of the page's painter: the damaged regions as the painter takes them, and
// the board's colours as 0xRRGGBB.
TEST_F(WebBoardTest, ARepaintIsOnePaintOfTheDamage) {
  board.start();
  ASSERT_TRUE(board.controller().press(Button::start));
  page.calls.clear();
  ASSERT_TRUE(board.controller().click(route(1), 1));
  EXPECT_EQ(page.starting("paint"), std::vector<std::string>{"paint 2"});
  const screen::PixelRect cell = board.controller().scene().bounds(playable_cell(route(1), 1));
  ASSERT_EQ(page.painted_rects.size(), 8u);
  EXPECT_EQ(std::vector<double>(page.painted_rects.begin(), page.painted_rects.begin() + 4),
            (std::vector<double>{cell.x, cell.y, cell.width, cell.height}));
  EXPECT_GT(page.draws, 0);
  EXPECT_NE(std::find(page.fill_colours.begin(), page.fill_colours.end(), 0x00FF00u), page.fill_colours.end());
}

// A drawing's captions come back whole from the texts, whatever their characters: one byte, two,
// three or four each, and none at all.
TEST(PageDrawing, CaptionsComeBackWholeFromTheTexts) {
  const std::string texts[] = {"Score to count:", "", "L\u00e4hde", "\u20ac 5", "\U0001D11E=", "7"};
  PageDrawing drawing;
  drawing.begin({});
  for (const std::string& text : texts) {
    drawing.fill_rect({0, 0, 1, 1}, kPureGreen);
    drawing.draw_text({1, 2, 3, 4}, text, screen::FontRole::cell, kButtonText, screen::Align::centre);
    drawing.draw_line({0, 0}, {5, 5}, kButtonText);
  }
  page = {};
  const std::string_view all = drawing.texts();
  quorvel_paint(drawing.rects().data(), static_cast<int>(drawing.rects().size() / 4), drawing.records().data(),
                static_cast<int>(drawing.records().size()), all.data(), static_cast<int>(all.size()));
  EXPECT_EQ(page.captions, std::vector<std::string>(std::begin(texts), std::end(texts)));
  EXPECT_EQ(page.draws, 3 * static_cast<int>(std::size(texts)));
}

// The board's first paint draws its captions whole, the direction's among them.
TEST_F(WebBoardTest, TheFirstPaintDrawsTheCaptions) {
  board.start();
  EXPECT_NE(std::find(page.captions.begin(), page.captions.end(), "DIRECTION FOR COUNTING"), page.captions.end());
}

TEST(PageColour, SystemColoursResolveAndExplicitOnesKeepTheirChannels) {
  EXPECT_EQ(page_colour(kPureGreen), 0x00FF00u);
  EXPECT_EQ(page_colour(rgb(1, 2, 3)), 0x010203u);
  EXPECT_EQ(page_colour(kButtonText), 0x000000u);
  EXPECT_EQ(page_colour(kButtonFace), 0xEFEFEFu);
}

// A dark browser's system colours, as Chromium resolves ButtonFace and ButtonText there, reach the
// page's drawing; the board's explicit colours are the same in every scheme.
TEST(PageColour, ABrowsersSchemeResolvesTheSystemColours) {
  const screen::SystemColours dark{rgb(0x6B, 0x6B, 0x6B), rgb(0xFF, 0xFF, 0xFF), std::nullopt};
  EXPECT_EQ(page_colour(kButtonFace, dark), 0x6B6B6Bu);
  EXPECT_EQ(page_colour(kButtonText, dark), 0xFFFFFFu);
  EXPECT_EQ(page_colour(kPureGreen, dark), 0x00FF00u);
}

// The browser's colours given to a started board repaint all of it in them at once.
TEST_F(WebBoardTest, TheBrowsersColoursRepaintTheWholeBoard) {
  board.start();
  board.controller().set_system_colours({rgb(0x6B, 0x6B, 0x6B), rgb(0xFF, 0xFF, 0xFF), std::nullopt});
  EXPECT_EQ(page.painted_rects, (std::vector<double>{0, 0, screen::kWindowWidth, screen::kWindowHeight}));
  EXPECT_NE(std::find(page.fill_colours.begin(), page.fill_colours.end(), 0x6B6B6Bu), page.fill_colours.end());
  EXPECT_EQ(std::find(page.fill_colours.begin(), page.fill_colours.end(), 0xEFEFEFu), page.fill_colours.end());
}

// Browser key names map onto the board's keys; keys the board leaves to the window map to none.
TEST(BoardKeys, BrowserKeyNames) {
  const std::pair<const char*, std::optional<screen::BoardKey>> keys[] = {
      {"ArrowLeft", screen::BoardKey::left}, {"ArrowRight", screen::BoardKey::right}, {"ArrowUp", screen::BoardKey::up},
      {"ArrowDown", screen::BoardKey::down}, {"Home", screen::BoardKey::home},         {"End", screen::BoardKey::end},
      {" ", screen::BoardKey::click},        {"Enter", screen::BoardKey::click},       {"a", screen::BoardKey::lane_a},
      {"B", screen::BoardKey::lane_b},       {"c", screen::BoardKey::lane_c},          {"T", screen::BoardKey::status},
      {"s", screen::BoardKey::sign},         {"Tab", std::nullopt},                    {"Escape", std::nullopt},
  };
  for (const auto& [name, key] : keys) EXPECT_EQ(board_key_named(name), key) << '"' << name << '"';
}

// The page's script says how long the text it wrote is; whatever length it says, the module
// reads inside the room.
TEST(TextRoom, ReadsTheWrittenLengthAndNeverBeyondTheRoom) {
  TextRoom room;
  const std::string_view key = "ArrowLeft";
  key.copy(room.data(), key.size());
  EXPECT_EQ(room.text(static_cast<int>(key.size())), key);
  EXPECT_EQ(room.text(0), "");
  EXPECT_EQ(room.text(-1), "");
  EXPECT_EQ(room.text(TextRoom::kSize).size(), std::size_t{TextRoom::kSize});
  EXPECT_EQ(room.text(TextRoom::kSize + 1).size(), std::size_t{TextRoom::kSize});
  EXPECT_EQ(room.text(std::numeric_limits<int>::max()).data(), room.data());
}

}  // namespace
}  // namespace quorvel::web
