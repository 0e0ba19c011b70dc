// Letting through only the events a player can cause on the window as it is now.
#include "player_gate.hpp"

namespace quorvel::screen {

bool PlayerGate::can_click(Lane lane, int column) const {
  if (paused_ || column < 0 || column > kLastColumn) return false;
  return board_.clickable(playable_cell(lane, column));
}

// A press can still arrive for a button just hidden: an access key presses its button a moment
// after the key, and the countdown may end the level in between.
bool PlayerGate::can_press(Button button) const { return board_.visible(button_element(button)); }

ClickOutcome PlayerGate::deliver_click(Lane lane, int column) {
  if (!can_click(lane, column)) return ClickOutcome::not_delivered;
  return game_.click_cell(lane, column) ? ClickOutcome::accepted : ClickOutcome::refused;
}

bool PlayerGate::press(Button button) {
  if (!can_press(button)) return false;
  game_.press(button);
  return true;
}

// No second counts once the countdown has stopped, even one whose timer event was already queued.
bool PlayerGate::tick() {
  if (!can_tick()) return false;
  game_.tick_countdown();
  return true;
}

}  // namespace quorvel::screen
