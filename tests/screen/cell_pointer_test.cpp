// The press rule: a press and a release on one playable cell is one click; the second press of a
// double press (same cell, same kind of pointer, within the host's interval) is none; a cancelled
// press clicks nothing and leaves no first half behind; a finger takes the nearest cell.
#include <gtest/gtest.h>

#include <vector>

#include "layout.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordedBoard;

PixelPoint centre(Lane lane, int column) {
  const PixelRect r = to_pixels(cell_rect(lane, column));
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(CellPointer, PressesMakeClicks) {
  enum class Before { nothing, released_off, cancelled };  // a first press on a cell, 1 s in
  struct Case {
    const char* what;
    Before before;
    bool before_on_other_cell;
    PointerKind before_kind;
    double gap_ms;  // from that first press to this one
    PointerKind kind;
    double offset;  // pixels left of the cell's middle, pressed and released
    bool release_elsewhere;  // released on the next lane's cell
    bool cancel;             // cancelled before its release
    bool clicked;
  };
  constexpr auto mouse = PointerKind::mouse;
  constexpr auto touch = PointerKind::touch;
  const std::vector<Case> cases{
      {"press and release on one cell", Before::nothing, false, mouse, 0, mouse, 0, false, false, true},
      {"released on another cell", Before::nothing, false, mouse, 0, mouse, 0, true, false, false},
      {"cancelled", Before::nothing, false, touch, 0, touch, 0, false, true, false},
      {"the second press of a double click", Before::released_off, false, mouse, 200, mouse, 0, false, false, false},
      {"the second of a double tap", Before::released_off, false, touch, 200, touch, 0, false, false, false},
      {"a second press too late for a double", Before::released_off, false, mouse, 500, mouse, 0, false, false, true},
      {"a quick press on another cell", Before::released_off, true, mouse, 100, mouse, 0, false, false, true},
      {"a quick tap on another cell", Before::released_off, true, touch, 100, touch, 0, false, false, true},
      {"a tap quick after a mouse press", Before::released_off, false, mouse, 100, touch, 0, false, false, true},
      {"a tap after a cancelled one", Before::cancelled, false, touch, 100, touch, 0, false, false, true},
      {"a press before the first (a clock set back)", Before::released_off, false, mouse, -100, mouse, 0, false, false,
       true},
      {"a tap 10 pixels beside the cell", Before::nothing, false, touch, 0, touch, 18.5, false, false, true},
      {"a mouse press 10 pixels beside it", Before::nothing, false, mouse, 0, mouse, 18.5, false, false, false},
  };
  for (const Case& c : cases) {
    RecordedBoard d;
    ASSERT_TRUE(d.controller.press(Button::start));
    const Lane lane = d.route(1);
    const Lane other = kAllLanes[static_cast<std::size_t>((lane_code(lane) + 1) % kLanes)];
    constexpr double first_at = 1000;
    if (c.before != Before::nothing) {
      d.controller.pointer_press(centre(c.before_on_other_cell ? other : lane, 1), c.before_kind, first_at);
      if (c.before == Before::cancelled) {
        d.controller.pointer_cancel();
      } else {
        ASSERT_FALSE(d.controller.pointer_release({1000, 600}));
      }
    }
    const PixelPoint at{centre(lane, 1).x - c.offset, centre(lane, 1).y};
    d.controller.pointer_press(at, c.kind, first_at + c.gap_ms);
    if (c.cancel) d.controller.pointer_cancel();
    const PixelPoint release{at.x, centre(c.release_elsewhere ? other : lane, 1).y};
    EXPECT_EQ(d.controller.pointer_release(release), c.clicked) << c.what;
    EXPECT_EQ(d.board().selected(playable_cell(lane, 1)), c.clicked) << c.what;
  }
}

// The host's double-click time decides: 400 ms (a desktop's) makes presses 450 ms apart two clicks
// where the page's 500 ms makes them one double press; the third press of a triple begins anew.
TEST(CellPointer, TheHostsIntervalAndTriplePresses) {
  for (const double interval : {400.0, 500.0}) {
    RecordedBoard d;
    d.controller.set_double_press_interval(interval);
    ASSERT_TRUE(d.controller.press(Button::start));
    const PixelPoint cell = centre(d.route(1), 1);
    std::vector<bool> clicks;
    for (const double at : {1000.0, 1450.0, 1600.0}) {
      d.controller.pointer_press(cell, PointerKind::mouse, at);
      clicks.push_back(d.controller.pointer_release(cell));
    }
    const std::vector<bool> expected = interval < 450 ? std::vector<bool>{true, true, false}
                                                      : std::vector<bool>{true, false, true};
    EXPECT_EQ(clicks, expected) << interval;
  }
}

// Double-clicking the cell that completes the level completes it once: 150 points, not 300.
TEST(CellPointer, ADoubleClickOnTheLastCellIsOneClick) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  ASSERT_TRUE(d.controller.click(d.route(1), 1));
  const PixelPoint last = centre(d.route(0), 0);
  d.controller.pointer_press(last, PointerKind::mouse, 1000);
  EXPECT_TRUE(d.controller.pointer_release(last));
  d.controller.pointer_press(last, PointerKind::mouse, 1150);
  EXPECT_FALSE(d.controller.pointer_release(last));
  EXPECT_EQ(d.state().score, kSecondsPerLevel);
}

}  // namespace
}  // namespace quorvel::screen
