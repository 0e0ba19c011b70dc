// The mouse and the fingers on the board, the same for every front end: a press and a release of
// the left button on the same playable cell is one click, and the second press of a double click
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
  // Hit-tests on `scene` and clicks through `gate`; both must outlive the pointer.
  CellPointer(const BoardScene& scene, PlayerGate& gate) : scene_(scene), gate_(gate) {}

  // The left button (or a finger) went down at a point; `press_count` is the platform's count of
  // quick presses, 2 for the second press of a double click, which makes no new click when it is
  // on the cell the first press took: the first press and release did. A mouse takes the cell
  // exactly under it; a touch not on a cell takes the nearest within touch_reach().
  void press(PixelPoint point, int press_count = 1, PointerKind kind = PointerKind::mouse);
  // The left button (or the finger) came up at a point; returns the cell when a click reached
  // the game. The release must take the pressed cell as the press did.
  std::optional<CellRef> release(PixelPoint point);

  // How far beside a cell a touch still takes it, in logical pixels: half the gap to the next.
  static double touch_reach();

 private:
  std::optional<ElementId> cell_at(PixelPoint point, PointerKind kind) const;

  const BoardScene& scene_;
  PlayerGate& gate_;
  std::optional<ElementId> pressed_;       // the cell the press now down took
  std::optional<ElementId> last_pressed_;  // the cell the last press took, released or not
  PointerKind pressed_kind_ = PointerKind::mouse;
};

}  // namespace quorvel::screen
