// The browser version's board: the page's mouse, buttons and countdown timer as the game's events.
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
  double armed = -1;  // the delay of the armed timer; -1 when disarmed

  void show_button(Button button, bool visible) override { buttons.emplace_back(button, visible); }
  void arm_countdown(double delay_ms) override { armed = delay_ms; }
  void disarm_countdown() override { armed = -1; }
  void announce(std::string_view text) override { announced.emplace_back(text); }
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

  const GameState& state() const { return board.game().state(); }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
  Lane off_route(int column) const { return static_cast<Lane>((lane_code(route(column)) + 1) % kLanes); }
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
  ASSERT_TRUE(board.press(Button::start).delivered);
  EXPECT_DOUBLE_EQ(page.armed, 1000);
  now = 4200;  // a background tab held the timer back
  EXPECT_EQ(board.countdown_fired(), 4);
  EXPECT_EQ(state().timeleft, 146);
  EXPECT_DOUBLE_EQ(page.armed, 800);
}

// When the time runs out the countdown stops: the seconds still due are not delivered, and the
// timer is no longer armed.
TEST_F(WebBoardTest, RunningOutOfTimeStopsTheCountdown) {
  ASSERT_TRUE(board.press(Button::start).delivered);
  now = 1000.0 * 400;
  EXPECT_EQ(board.countdown_fired(), 150);
  EXPECT_EQ(state().timeleft, 0);
  EXPECT_FALSE(board.model().countdown_running());
  EXPECT_DOUBLE_EQ(page.armed, -1);
  EXPECT_EQ(page.announced, std::vector<std::string>{"Game over!"});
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
    ASSERT_TRUE(fresh.press(Button::start).delivered);
    const Lane lane = fresh.game().state().route[1];
    const Lane other = static_cast<Lane>((lane_code(lane) + 1) % kLanes);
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
  ASSERT_TRUE(board.press(Button::start).delivered);
  ASSERT_TRUE(click(route(1), 1));
  board.pointer_down(centre(route(0), 0), 1);
  EXPECT_TRUE(board.pointer_up(centre(route(0), 0)));
  board.pointer_down(centre(route(0), 0), 2);
  EXPECT_FALSE(board.pointer_up(centre(route(0), 0)));
  EXPECT_EQ(state().score, 150);
  EXPECT_EQ(page.announced, std::vector<std::string>{"Level completed!"});
}

TEST_F(WebBoardTest, NothingHiddenTakesAClick) {
  EXPECT_FALSE(click(Lane::a, 1));  // the decorative board's cells
  EXPECT_FALSE(board.press(Button::quit).delivered);
  EXPECT_FALSE(board.press(Button::cont).delivered);
  EXPECT_EQ(state().level, 0);
  ASSERT_TRUE(board.press(Button::start).delivered);
  EXPECT_FALSE(click(route(2), 2));  // not revealed at level 1
  EXPECT_FALSE(board.press(Button::start).delivered);
}

TEST_F(WebBoardTest, ButtonsShowAndHideWithThePhase) {
  ASSERT_TRUE(board.press(Button::start).delivered);
  EXPECT_EQ(page.buttons, (std::vector<std::pair<Button, bool>>{{Button::start, false}, {Button::quit, true}}));
  page.buttons.clear();
  ASSERT_TRUE(board.press(Button::quit).delivered);
  EXPECT_EQ(page.buttons, (std::vector<std::pair<Button, bool>>{{Button::quit, false}, {Button::newgame, true}}));
}

// The first frame paints the whole board; after that only what changed, each change once.
TEST_F(WebBoardTest, DamageCoversWhatChanged) {
  EXPECT_EQ(board.take_damage(), std::vector<screen::PixelRect>{screen::kWindowRect});
  EXPECT_TRUE(board.take_damage().empty());
  ASSERT_TRUE(board.press(Button::start).delivered);
  (void)board.take_damage();
  ASSERT_TRUE(click(off_route(1), 1));
  const std::vector<screen::PixelRect> damage = board.take_damage();
  ASSERT_FALSE(damage.empty());
  const screen::PixelRect cell = board.scene().bounds(playable_cell(off_route(1), 1));
  bool covered = false;
  for (const screen::PixelRect& rect : damage) covered = covered || rect.contains(cell);
  EXPECT_TRUE(covered);
  EXPECT_EQ(back(off_route(1), 1), kPureGreen);
  EXPECT_TRUE(board.take_damage().empty());
  board.damage_all();
  EXPECT_EQ(board.take_damage(), std::vector<screen::PixelRect>{screen::kWindowRect});
}

// A key's click that completes the level: the message comes with the click's total in the name
// of the cursor's cell, not as an announcement of its own.
TEST_F(WebBoardTest, TheCompletingKeyTellsTheMessageWithTheCell) {
  ASSERT_TRUE(board.press(Button::start).level_started);
  ASSERT_TRUE(board.key(std::string(1, static_cast<char>('a' + lane_code(route(1))))).accepted);
  ASSERT_TRUE(board.key(std::string(1, static_cast<char>('A' + lane_code(route(0))))).accepted);
  EXPECT_TRUE(page.announced.empty());
  const std::string told = board.cell_name(board.cursor().position());
  EXPECT_NE(told.find(", total"), std::string::npos) << told;
  EXPECT_EQ(told.substr(told.size() - 18), ", Level completed!") << told;
}

// The keyboard cursor on the page: Start puts it where a route begins; the first key shows its
// frame, which is repainted where it leaves and where it comes; keys that are not the board's
// are left to the page; a mouse click hides the frame.
TEST_F(WebBoardTest, KeysMoveTheCursorAndClickThroughTheGate) {
  EXPECT_TRUE(board.press(Button::start).level_started);
  EXPECT_FALSE(board.key("Tab").handled);
  EXPECT_FALSE(board.key("s").handled);
  (void)board.take_damage();
  const screen::KeyOutcome first = board.key("ArrowLeft");
  EXPECT_TRUE(first.handled && first.shown);
  ASSERT_EQ(board.cursor().framed(), (screen::CellRef{Lane::b, 1}));
  const std::vector<screen::PixelRect> shown = board.take_damage();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], board.scene().cursor_bounds({Lane::b, 1}));

  const std::string lane(1, static_cast<char>('a' + lane_code(route(1))));
  const screen::KeyOutcome clicked = board.key(lane);
  ASSERT_TRUE(clicked.clicked.has_value());
  EXPECT_TRUE(clicked.accepted);
  EXPECT_EQ(back(route(1), 1), kPureGreen);
  EXPECT_TRUE(page.announced.empty());  // the cursor moved on: the new cell's name tells the total
  EXPECT_NE(board.cell_name(board.cursor().position()).find(", total"), std::string::npos);
  EXPECT_TRUE(board.key("T").status);
  ASSERT_EQ(page.announced.size(), 1u);
  EXPECT_EQ(page.announced[0].rfind("Score to count:", 0), 0u);
  page.announced.clear();

  (void)board.take_damage();
  ASSERT_TRUE(board.cursor().framed().has_value());
  const screen::CellRef framed = *board.cursor().framed();
  ASSERT_TRUE(click(route(0), 0));
  EXPECT_FALSE(board.cursor().framed().has_value());
  bool frame_repainted = false;
  for (const screen::PixelRect& rect : board.take_damage()) {
    frame_repainted = frame_repainted || rect == board.scene().cursor_bounds(framed);
  }
  EXPECT_TRUE(frame_repainted);
}

TEST(PageColour, SystemColoursResolveAndExplicitOnesKeepTheirChannels) {
  EXPECT_EQ(page_colour(kPureGreen), 0x00FF00u);
  EXPECT_EQ(page_colour(rgb(1, 2, 3)), 0x010203u);
  EXPECT_EQ(page_colour(kButtonText), 0x000000u);
  EXPECT_EQ(page_colour(kButtonFace), 0xEFEFEFu);
}

}  // namespace
}  // namespace quorvel::web
