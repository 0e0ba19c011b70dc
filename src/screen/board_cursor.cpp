// Moving the keyboard cursor along the track and clicking through the player gate.
#include "board_cursor.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "layout.hpp"

namespace quorvel::screen {
namespace {

struct Direction {
  double x, y;
};

Direction direction_of(BoardKey arrow) {
  switch (arrow) {
    case BoardKey::left: return {-1, 0};
    case BoardKey::right: return {1, 0};
    case BoardKey::up: return {0, -1};
    default: return {0, 1};
  }
}

// A cell's middle in twips, doubled so that it stays a whole number.
Point doubled_centre(CellRef cell) {
  const Rect r = cell_rect(cell.lane, cell.column);
  return {2 * r.left + r.width, 2 * r.top + r.height};
}

}  // namespace

BoardCursor::BoardCursor(PlayerGate& gate) : gate_(gate) {}

bool BoardCursor::shows(CellRef cell) const {
  return cell.column >= 0 && cell.column <= kLastColumn && gate_.board().visible(playable_cell(cell));
}

// The shown playable cell nearest that way on screen, among the cells next to the cursor's along
// the track (its own column and the two beside it), so the cursor never jumps across the inside
// of the U: of those that lie within 45 degrees of the arrow's direction, the one with the least
// distance along it plus three times the distance across it. Across counts triple so that the
// cursor keeps to its lane along a straight run and follows the lane round a corner, where the
// next cell of the lane lies farther away than a cell of the next lane slightly off the line.
std::optional<CellRef> BoardCursor::nearest(BoardKey arrow) const {
  const Direction d = direction_of(arrow);
  const Point from = doubled_centre(position_);
  std::optional<CellRef> best;
  double best_score = std::numeric_limits<double>::infinity();
  for (int column = position_.column - 1; column <= position_.column + 1; ++column) {
    for (const Lane lane : kAllLanes) {
      const CellRef cell{lane, column};
      if (cell == position_ || !shows(cell)) continue;
      const Point to = doubled_centre(cell);
      const double dx = to.x - from.x, dy = to.y - from.y;
      const double along = dx * d.x + dy * d.y;
      const double across = std::abs(dx * d.y - dy * d.x);
      if (along <= 0 || across > along) continue;
      const double score = along + 3 * across;
      if (score < best_score) {
        best_score = score;
        best = cell;
      }
    }
  }
  return best;
}

KeyOutcome BoardCursor::key(BoardKey key) {
  KeyOutcome outcome;
  outcome.key = key;
  outcome.handled = true;
  if (key == BoardKey::status || key == BoardKey::sign) {
    outcome.status = key == BoardKey::status;
    outcome.sign = key == BoardKey::sign;
    return outcome;
  }
  const bool was_shown = std::exchange(shown_, true);
  outcome.shown = !was_shown;
  const CellRef before = position_;
  const int level = gate_.game().flow().level;
  switch (key) {
    case BoardKey::left:
    case BoardKey::right:
    case BoardKey::up:
    case BoardKey::down:
      if (const std::optional<CellRef> to = nearest(key)) position_ = *to;
      break;
    case BoardKey::home:
    case BoardKey::end: {
      const CellRef to{position_.lane, key == BoardKey::home ? level : 0};
      if (shows(to)) position_ = to;
      break;
    }
    case BoardKey::lane_a:
    case BoardKey::lane_b:
    case BoardKey::lane_c: {
      const auto lane_index = static_cast<std::size_t>(static_cast<int>(key) - static_cast<int>(BoardKey::lane_a));
      const CellRef to{kAllLanes[lane_index], position_.column};
      if (shows(to)) position_ = to;
      outcome.moved = position_ != before;
      return click(to, outcome);
    }
    case BoardKey::click:
      return click(position_, outcome);
    case BoardKey::status:
    case BoardKey::sign:
      break;
  }
  outcome.moved = position_ != before;
  return outcome;
}

// A click exactly as the mouse gives it, through the gate. An accepted click highlights its cell
// (a refused one changes no background), and then the cursor moves on to the same lane of the
// next column toward column 0, where the route goes on.
KeyOutcome BoardCursor::click(CellRef cell, KeyOutcome outcome) {
  const CellRef before = position_;
  const ClickOutcome clicked = gate_.deliver_click(cell.lane, cell.column);
  if (clicked == ClickOutcome::not_delivered) return outcome;
  outcome.clicked = cell;
  outcome.accepted = clicked == ClickOutcome::accepted;
  const CellRef next{cell.lane, cell.column - 1};
  if (outcome.accepted && shows(next)) position_ = next;
  outcome.moved = outcome.moved || position_ != before;
  return outcome;
}

KeyOutcome BoardCursor::click_cell(CellRef cell) {
  KeyOutcome outcome;
  outcome.handled = true;
  const CellRef before = position_;
  if (shows(cell)) position_ = cell;
  outcome.moved = position_ != before;
  return click(cell, outcome);
}

PressOutcome BoardCursor::press(Button button) {
  PressOutcome outcome;
  outcome.delivered = gate_.press(button);
  outcome.level_started = outcome.delivered && (button == Button::start || button == Button::cont);
  if (outcome.level_started) {
    position_ = {Lane::b, gate_.game().flow().level};
    shown_ = false;
  }
  return outcome;
}

}  // namespace quorvel::screen
