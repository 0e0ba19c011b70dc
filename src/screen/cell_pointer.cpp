// Turning a press and a release on the same cell into one click through the gate.
#include "cell_pointer.hpp"

#include <utility>

namespace quorvel::screen {

void CellPointer::press(PixelPoint point, int press_count, PointerKind) {
  if (press_count > 1 && press_count % 2 == 0) {
    pressed_.reset();
  } else {
    pressed_ = scene_.playable_cell_at(point);
  }
}

std::optional<CellRef> CellPointer::release(PixelPoint point) {
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || scene_.playable_cell_at(point) != pressed) return std::nullopt;
  const CellRef cell{cell_lane(pressed->family), pressed->index};
  if (!gate_.click(cell.lane, cell.column)) return std::nullopt;
  return cell;
}

}  // namespace quorvel::screen
