// The browser version's board: the page's pointer, keys, buttons and countdown timer reach the
// board controller, and what it decides reaches the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countdown.hpp"
#include "layout.hpp"
#include "pixels.hpp"
#include "web_board.hpp"

namespace quorvel::web {
namespace {

// The page as the board sees it, recording what it was told.
struct FakePage final : PageHost {
  std::vector<std::pair<Button, bool>> buttons;
  std::vector<std::string> announced;
  std::vector<std::string> focused;  // "button 1", "board 4", "cell 3"
  std::vector<std::pair<int, std::string>> renamed;
  int repaints = 0;
  double armed = -1;  // the delay of the armed timer; -1 when disarmed

  void show_button(Button button, bool visible) override { buttons.emplace_back(button, visible); }
  void focus_button(Button button) override { focused.push_back("button " + std::to_string(static_cast<int>(button))); }
  void focus_board(int part) override { focused.push_back("board " + std::to_string(part)); }
  void arm_countdown(double delay_ms) override { armed = delay_ms; }
  void disarm_countdown() override { armed = -1; }
  void paint(std::span<const screen::PixelRect>) override { ++repaints; }
  void focus_cell(int part) override { focused.push_back("cell " + std::to_string(part)); }
  void speak(std::string_view text) override {
    if (!text.empty()) announced.emplace_back(text);
  }
  void part_shown(int, bool) override {}
  void part_renamed(int part, std::string_view name) override { renamed.emplace_back(part, name); }
  void part_selected(int, bool) override {}
};

screen::PixelPoint centre(Lane lane, int column) {
  const screen::PixelRect r = screen::to_pixels(screen::cell_rect(lane, column));
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class WebBoardTest : public ::testing::Test {
 protected:
  FakePage page;
  double now = 0;
  WebBoard board{page, ChurnClock::frozen(), [this] { return now; }};

  void SetUp() override {
    board.start();
    page.buttons.clear();
    page.focused.clear();
  }

  const GameState& state() const { return board.game().state(); }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
  bool click(Lane lane, int column) {
    board.pointer_down(centre(lane, column), 1);
    return board.pointer_up(centre(lane, column));
  }
  Colour back(Lane lane, int column) const { return board.model().element(playable_cell(lane, column)).back; }
};

TEST(Countdown, DeliversEverySecondDueOneByOne) {
  struct Case {
    const char* what;
    std::vector<double> fired_at;  // timer events after a start at 0
    int seconds;                   // seconds delivered by all of them
    double next_delay;             // from the last of them
  };
  const std::vector<Case> cases{
      {"a timer a little early delivers nothing", {999.5}, 0, 0.5},
      {"on time, one second", {1000}, 1, 1000},
      {"late timers catch up", {1000, 3500}, 3, 500},
      {"a background tab's one late event", {150000}, 150, 1000},
      {"twice at the same moment counts once", {2000, 2000}, 2, 1000},
  };
  for (const Case& c : cases) {
    Countdown countdown;
    countdown.start(0);
    int seconds = 0;
    for (const double at : c.fired_at) {
      while (countdown.take_due(at)) ++seconds;
    }
    EXPECT_EQ(seconds, c.seconds) << c.what;
    EXPECT_DOUBLE_EQ(countdown.delay_to_next(c.fired_at.back()), c.next_delay) << c.what;
  }
  Countdown stopped;
  stopped.start(0);
  stopped.stop();
  EXPECT_FALSE(stopped.take_due(5000));
}

TEST_F(WebBoardTest, ALateTimerDeliversTheSecondsDueAndRearms) {
  ASSERT_TRUE(board.press(Button::start));
  EXPECT_DOUBLE_EQ(page.armed, 1000);
  now = 4200;  // a background tab held the timer back
  EXPECT_EQ(board.countdown_fired(), 4);
  EXPECT_EQ(state().timeleft, 146);
  EXPECT_DOUBLE_EQ(page.armed, 800);
}

// When the time runs out the countdown stops: the seconds still due are not delivered, and the
// timer is no longer armed.
TEST_F(WebBoardTest, RunningOutOfTimeStopsTheCountdown) {
  ASSERT_TRUE(board.press(Button::start));
  now = 1000.0 * 400;
  EXPECT_EQ(board.countdown_fired(), 150);
  EXPECT_EQ(state().timeleft, 0);
  EXPECT_FALSE(board.model().countdown_running());
  EXPECT_DOUBLE_EQ(page.armed, -1);
  EXPECT_EQ(page.announced.back(), "Game over!");
}

// A press and a release on one cell click it; the second press of a double click makes no click
// on the cell the first press took, and any press on another cell does; a finger beside a cell
// takes it where the mouse takes nothing.
TEST_F(WebBoardTest, PressAndReleaseMakeClicks) {
  using screen::PointerKind;
  enum class Before { nothing, same_cell, other_cell };  // a press released off the board first
  struct Case {
    const char* what;
    Before before;
    int press_count;         // the browser's click count of the press
    double offset;           // pixels left of the cell's middle, pressed and released
    PointerKind kind;
    bool release_elsewhere;  // released on the cell below
    bool clicked;
  };
  const std::vector<Case> cases{
      {"press and release on one cell", Before::nothing, 1, 0, PointerKind::mouse, false, true},
      {"released on another cell", Before::nothing, 1, 0, PointerKind::mouse, true, false},
      {"the second press of a double click", Before::same_cell, 2, 0, PointerKind::mouse, false, false},
      {"the second of a double tap", Before::same_cell, 2, 0, PointerKind::touch, false, false},
      {"a quick press on another cell", Before::other_cell, 2, 0, PointerKind::mouse, false, true},
      {"a quick tap on another cell", Before::other_cell, 2, 0, PointerKind::touch, false, true},
      {"the third press begins a new click", Before::same_cell, 3, 0, PointerKind::mouse, false, true},
      {"a tap 10 pixels beside the cell", Before::nothing, 1, 18.5, PointerKind::touch, false, true},
      {"a mouse press 10 pixels beside it", Before::nothing, 1, 18.5, PointerKind::mouse, false, false},
  };
  for (const Case& c : cases) {
    WebBoard fresh(page, ChurnClock::frozen(), [] { return 0.0; });
    fresh.start();
    ASSERT_TRUE(fresh.press(Button::start));
    const Lane lane = fresh.game().state().route[1];
    const Lane other = kAllLanes[static_cast<std::size_t>((lane_code(lane) + 1) % kLanes)];
    if (c.before != Before::nothing) {
      fresh.pointer_down(centre(c.before == Before::same_cell ? lane : other, 1), 1, c.kind);
      ASSERT_FALSE(fresh.pointer_up({1000, 600}));
    }
    const screen::PixelPoint at{centre(lane, 1).x - c.offset, centre(lane, 1).y};
    fresh.pointer_down(at, c.press_count, c.kind);
    const screen::PixelPoint release{at.x, centre(c.release_elsewhere ? other : lane, 1).y};
    EXPECT_EQ(fresh.pointer_up(release), c.clicked) << c.what;
    EXPECT_EQ(fresh.model().element(playable_cell(lane, 1)).back == kPureGreen, c.clicked) << c.what;
  }
}

// Double-clicking the cell that completes the level completes it once: 150 points, not 300.
TEST_F(WebBoardTest, ADoubleClickIsOneClick) {
  ASSERT_TRUE(board.press(Button::start));
  page.announced.clear();
  ASSERT_TRUE(click(route(1), 1));
  board.pointer_down(centre(route(0), 0), 1);
  EXPECT_TRUE(board.pointer_up(centre(route(0), 0)));
  board.pointer_down(centre(route(0), 0), 2);
  EXPECT_FALSE(board.pointer_up(centre(route(0), 0)));
  EXPECT_EQ(state().score, 150);
  ASSERT_EQ(page.announced.size(), 2u);  // each click's cell and total, the last with its message
  EXPECT_TRUE(page.announced.back().ends_with(", Level completed!")) << page.announced.back();
}

TEST_F(WebBoardTest, NothingHiddenTakesAClick) {
  EXPECT_FALSE(click(Lane::a, 1));  // the decorative board's cells
  EXPECT_FALSE(board.press(Button::quit));
  EXPECT_FALSE(board.press(Button::cont));
  EXPECT_EQ(state().level, 0);
  ASSERT_TRUE(board.press(Button::start));
  EXPECT_FALSE(click(route(2), 2));  // not revealed at level 1
  EXPECT_FALSE(board.press(Button::start));
}

TEST_F(WebBoardTest, ButtonsShowAndHideWithThePhase) {
  ASSERT_TRUE(board.press(Button::start));
  EXPECT_EQ(page.buttons, (std::vector<std::pair<Button, bool>>{{Button::start, false}, {Button::quit, true}}));
  page.buttons.clear();
  ASSERT_TRUE(board.press(Button::quit));
  EXPECT_EQ(page.buttons, (std::vector<std::pair<Button, bool>>{{Button::quit, false}, {Button::newgame, true}}));
}

// What the controller decides reaches the page: the focus on "&Start" once started, the board's
// keyboard when a level starts, each changed part's new name, and a repaint for each event.
TEST_F(WebBoardTest, TheControllersDecisionsReachThePage) {
  WebBoard fresh(page, ChurnClock::frozen(), [] { return 0.0; });
  page.focused.clear();
  fresh.start();
  EXPECT_EQ(page.focused, std::vector<std::string>{"button 0"});
  page.repaints = 0;
  ASSERT_TRUE(fresh.press(Button::start));
  EXPECT_EQ(page.focused.back(), "board " + std::to_string(screen::playable_part({Lane::b, 1})));
  EXPECT_EQ(page.repaints, 1);
  page.renamed.clear();
  const Lane lane = fresh.game().state().route[1];
  ASSERT_TRUE(fresh.key(std::string(1, lane_letter(lane))));
  const int part = screen::playable_part({lane, 1});
  bool renamed = false;
  for (const auto& [p, name] : page.renamed) renamed = renamed || (p == part && name.find(", selected") != std::string::npos);
  EXPECT_TRUE(renamed);
  EXPECT_FALSE(fresh.key("Tab"));
  EXPECT_FALSE(fresh.key("s"));
}

TEST(PageColour, SystemColoursResolveAndExplicitOnesKeepTheirChannels) {
  EXPECT_EQ(page_colour(kPureGreen), 0x00FF00u);
  EXPECT_EQ(page_colour(rgb(1, 2, 3)), 0x010203u);
  EXPECT_EQ(page_colour(kButtonText), 0x000000u);
  EXPECT_EQ(page_colour(kButtonFace), 0xEFEFEFu);
}

// Browser key names map onto the board's keys; keys the board leaves to the window map to none.
TEST(BoardKeys, BrowserKeyNames) {
  const std::pair<const char*, std::optional<screen::BoardKey>> keys[] = {
      {"ArrowLeft", screen::BoardKey::left}, {"ArrowRight", screen::BoardKey::right}, {"ArrowUp", screen::BoardKey::up},
      {"ArrowDown", screen::BoardKey::down}, {"Home", screen::BoardKey::home},         {"End", screen::BoardKey::end},
      {" ", screen::BoardKey::click},        {"Enter", screen::BoardKey::click},       {"a", screen::BoardKey::lane_a},
      {"B", screen::BoardKey::lane_b},       {"c", screen::BoardKey::lane_c},          {"T", screen::BoardKey::status},
      {"Tab", std::nullopt},         {"s", std::nullopt},              {"Escape", std::nullopt},
  };
  for (const auto& [name, key] : keys) EXPECT_EQ(board_key_named(name), key) << '"' << name << '"';
}

// The fonts as the page's CSS asks for them, at the board's size and scaled.
TEST(PageFonts, CssFontsOfTheRoles) {
  EXPECT_EQ(font_css(screen::FontRole::cell, 1), "normal 700 13px \"Quorvel Sans\"");
  EXPECT_EQ(font_css(screen::FontRole::title, 2), "italic 900 128px \"Quorvel Black\"");
  EXPECT_EQ(font_css(screen::FontRole::window_default, 1.5), "normal 400 16.5px \"Quorvel Sans\"");
}

}  // namespace
}  // namespace quorvel::web
