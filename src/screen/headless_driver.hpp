// A headless player: the board controller with a front end that carries out nothing, so only
// what a player can do on the window reaches the game.
#pragma once

#include "board_controller.hpp"

namespace quorvel::screen {

class HeadlessDriver {
 public:
  // The window's creation and load event, with a churn clock that never moves unless given one;
  // the board is the window's.
  explicit HeadlessDriver(ChurnClock churn = ChurnClock::frozen());
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Each returns whether the event was delivered: a hidden or disabled cell, a hidden button or
  // a second while the countdown is stopped reach nothing, as on the window.
  bool click(Lane lane, int column) { return controller_.click(lane, column); }
  bool press(Button button) { return controller_.press(button); }
  bool tick() { return controller_.countdown_second(); }

  // Completes the current level by clicking the computer's route from column level down to 0.
  // Returns false, doing nothing, when the level is not being played or is already completed.
  bool bot_complete_level();

  Phase phase() const { return controller_.phase(); }
  const GameState& state() const { return controller_.state(); }
  const ElementModel& board() const { return controller_.model(); }
  const Game& game() const { return controller_.game(); }
  BoardController& controller() { return controller_; }

 private:
  NullHost host_;
  BoardController controller_;
};

}  // namespace quorvel::screen
