// The one place that decides whether an event a player causes reaches the rules now.
#pragma once

#include "element_model.hpp"
#include "game.hpp"

namespace quorvel::screen {

// What became of a click on a cell.
enum class ClickOutcome : std::uint8_t {
  not_delivered,  // the cell takes no click now
  refused,        // the rules took it, and moved no highlight
  accepted,       // the rules took it, and the cell is highlighted
};

// What the window lets through: a click on a visible, enabled playable cell; a press of a
// visible button; a countdown second while Tmr2 runs. Everything else reaches nothing, as a
// hidden control takes no click and a stopped timer does not tick. While the level is paused
// only the buttons are let through: the covered board takes no click and the clock no second. Every front end delivers
// the player's events through a gate; none decides this on its own.
class PlayerGate {
 public:
  // The model and the game must outlive the gate; the game plays on the model.
  PlayerGate(const ElementModel& board, Game& game) : board_(board), game_(game) {}

  bool can_click(Lane lane, int column) const;
  bool can_press(Button button) const;
  bool can_tick() const { return !paused_ && board_.countdown_running(); }

  // The level is paused, or goes on; the board controller keeps the pause.
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Each delivers the event when it may be delivered and tells whether it was.
  bool click(Lane lane, int column) { return deliver_click(lane, column) != ClickOutcome::not_delivered; }
  ClickOutcome deliver_click(Lane lane, int column);
  bool press(Button button);
  bool tick();

  // The game the gate delivers to, for what a front end shows of it.
  const Game& game() const { return game_; }
  const ElementModel& board() const { return board_; }

 private:
  const ElementModel& board_;
  Game& game_;
  bool paused_ = false;
};

}  // namespace quorvel::screen
