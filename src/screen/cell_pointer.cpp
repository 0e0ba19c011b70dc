// Turning a press and a release on the same cell into one click through the gate.
#include "cell_pointer.hpp"

#include <utility>

#include "layout.hpp"

namespace quorvel::screen {

// The cells' reaches meet in the middle of the gap between neighbours, never overlapping.
double CellPointer::touch_reach() {
  const PixelRect first = to_pixels(cell_rect(Lane::a, 0));
  const PixelRect second = to_pixels(cell_rect(Lane::a, 1));
  return (second.x - first.right()) / 2;
}

std::optional<ElementId> CellPointer::cell_at(PixelPoint point, PointerKind kind) const {
  return kind == PointerKind::touch ? scene_.nearest_playable_cell(point, touch_reach())
                                    : scene_.playable_cell_at(point);
}

void CellPointer::press(PixelPoint point, int press_count, PointerKind kind) {
  const std::optional<ElementId> cell = cell_at(point, kind);
  // The second press of a double click makes no new click only on the cell the first one took:
  // quick presses on different cells are quick play, each its own click.
  const bool second_of_double = press_count > 1 && press_count % 2 == 0 && cell == last_pressed_;
  pressed_ = second_of_double ? std::nullopt : cell;
  last_pressed_ = cell;
  pressed_kind_ = kind;
}

std::optional<CellRef> CellPointer::release(PixelPoint point) {
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || cell_at(point, pressed_kind_) != pressed) return std::nullopt;
  const CellRef cell{cell_lane(pressed->family), pressed->index};
  if (!gate_.click(cell.lane, cell.column)) return std::nullopt;
  return cell;
}

}  // namespace quorvel::screen
