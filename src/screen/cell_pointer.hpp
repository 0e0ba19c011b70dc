// The mouse on the board, the same for every front end: a press and a release of the left button
// on the same playable cell is one click, and the second press of a double click is none.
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
  // quick presses in one place, 2 for the second press of a double click, which makes no new
  // click: the first press and release did.
  void press(PixelPoint point, int press_count = 1, PointerKind kind = PointerKind::mouse);
  // The left button came up at a point; returns the cell when a click reached the game.
  std::optional<CellRef> release(PixelPoint point);

 private:
  const BoardScene& scene_;
  PlayerGate& gate_;
  std::optional<ElementId> pressed_;  // the cell under the last press
};

}  // namespace quorvel::screen
