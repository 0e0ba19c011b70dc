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

bool CellPointer::completes_double(const Press& press) const {
  if (!last_ || last_->second_half || !press.cell) return false;
  const double since = press.at_ms - last_->at_ms;
  return last_->kind == press.kind && last_->cell == press.cell && since >= 0 && since < double_press_ms_;
}

void CellPointer::press(PixelPoint point, PointerKind kind, double time_ms) {
  Press now{cell_at(point, kind), kind, time_ms, false};
  now.second_half = completes_double(now);
  pressed_ = now.second_half ? std::nullopt : now.cell;
  last_ = now;
}

std::optional<CellRef> CellPointer::release(PixelPoint point) {
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || cell_at(point, last_->kind) != pressed) return std::nullopt;
  const CellRef cell{cell_lane(pressed->family), pressed->index};
  if (!gate_.click(cell.lane, cell.column)) return std::nullopt;
  return cell;
}

void CellPointer::cancel() {
  pressed_.reset();
  last_.reset();
}

}  // namespace quorvel::screen
