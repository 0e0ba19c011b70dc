// The mouse and the fingers on the board, the same for every front end: a press and a release of
// the left button on the same playable cell is one click, and the second press of a double press
// on that same cell is none. A fingertip takes the nearest cell around where it lands.
#pragma once

#include <cstdint>
#include <optional>

#include "board_scene.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

// What pressed: a mouse button, or a finger on a touch screen.
enum class PointerKind : std::uint8_t { mouse, touch };

class CellPointer {
 public:
  // The double-click time of most desktops, for a host that has none of its own (a page).
  static constexpr double kDoublePressMs = 500;

  // Hit-tests on `scene` and clicks through `gate`; both must outlive the pointer.
  CellPointer(const BoardScene& scene, PlayerGate& gate) : scene_(scene), gate_(gate) {}

  // How close in time a second press must follow the first to make a double press.
  void set_double_press_interval(double ms) { double_press_ms_ = ms; }

  // The left button (or a finger) went down at a point, at `time_ms`. A mouse takes the cell
  // exactly under it; a touch not on a cell takes the nearest within touch_reach(). The press is
  // the second half of a double press, and makes no click, when it follows a press of the same
  // kind on the same cell within the double-press interval and that press was no second half
  // itself: the first press and release did the click. Quick presses on different cells are
  // quick play, each its own click.
  void press(PixelPoint point, PointerKind kind, double time_ms);
  // The left button (or the finger) came up at a point; returns the cell when a click reached
  // the game. The release must take the pressed cell as the press did.
  std::optional<CellRef> release(PixelPoint point);
  // The press was taken away (a scroll or a pinch took the finger): no click, and the next
  // press starts anew.
  void cancel();

  // How far beside a cell a touch still takes it, in logical pixels: half the gap to the next.
  static double touch_reach();

 private:
  struct Press {
    std::optional<ElementId> cell;
    PointerKind kind = PointerKind::mouse;
    double at_ms = 0;
    bool second_half = false;
  };

  std::optional<ElementId> cell_at(PixelPoint point, PointerKind kind) const;
  bool completes_double(const Press& press) const;

  const BoardScene& scene_;
  PlayerGate& gate_;
  double double_press_ms_ = kDoublePressMs;
  std::optional<ElementId> pressed_;  // the cell the press now down took
  std::optional<Press> last_;         // the last press, released or not; none after a cancel
};

}  // namespace quorvel::screen
