// A headless player: the board controller with a front end that carries out nothing, so only
// what a player can do on the window reaches the game.
#pragma once

#include "board_controller.hpp"

namespace quorvel::screen {

class HeadlessDriver {
 public:
  // The window's creation and load event, with a churn clock that never moves unless given one,
  // and `now_ms` timing the countdown; the board is the window's.
  explicit HeadlessDriver(ChurnClock churn = ChurnClock::frozen(), MonotonicClock now_ms = steady_clock_ms());
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Each returns whether the event was delivered: a hidden or disabled cell, a hidden button or
  // a second while the countdown is stopped reach nothing, as on the window.
  bool click(Lane lane, int column) { return controller_.click(lane, column); }
  bool press(Button button) { return controller_.press(button); }
  bool tick() { return controller_.countdown_second(); }
  // The countdown's timer fires: the seconds due by the countdown's clock are counted.
  int timer_fired() { return controller_.countdown_fired(); }
  // P or Pause, and the window going out of sight.
  bool pause_key() { return controller_.pause_key(); }
  void player_away() { controller_.player_away(); }
  bool paused() const { return controller_.paused(); }

  // Completes the current level by clicking the computer's route from column level down to 0.
  // Returns false, doing nothing, when the level is not being played, is paused or is already
  // completed.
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
