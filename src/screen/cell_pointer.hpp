// The mouse on the board, the same for every front end: a press and a release of the left button
// on the same playable cell is one click, and the second press of a double click is none.
#pragma once

#include <optional>

#include "board_scene.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

class CellPointer {
 public:
  // Hit-tests on `scene` and clicks through `gate`; both must outlive the pointer.
  CellPointer(const BoardScene& scene, PlayerGate& gate) : scene_(scene), gate_(gate) {}

  // The left button went down at a point.
  void press(PixelPoint point) { pressed_ = scene_.playable_cell_at(point); }
  // The second press of a double click makes no new click: the first press and release did.
  void double_press() { pressed_.reset(); }
  // The left button came up at a point; returns whether a click reached the game.
  bool release(PixelPoint point);

 private:
  const BoardScene& scene_;
  PlayerGate& gate_;
  std::optional<ElementId> pressed_;  // the cell under the last press
};

}  // namespace quorvel::screen
