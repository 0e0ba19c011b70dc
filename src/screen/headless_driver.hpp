// A headless player: only what a player can do on the window reaches the game.
#pragma once

#include "element_model.hpp"
#include "game.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

enum class Phase : std::uint8_t { idle, playing, completed, ended, inconsistent };

class HeadlessDriver {
 public:
  // The window's creation and load event, with a churn clock that never moves unless given one.
  explicit HeadlessDriver(ChurnClock churn = ChurnClock::frozen());
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Each returns whether the event was delivered: a hidden or disabled cell, a hidden button or
  // a second while the countdown is stopped reach nothing, as on the window.
  bool click(Lane lane, int column) { return gate_.click(lane, column); }
  bool press(Button button) { return gate_.press(button); }
  bool tick() { return gate_.tick(); }

  // Completes the current level by clicking the computer's route from column level down to 0.
  // Returns false, doing nothing, when the level is not being played or is already completed.
  bool bot_complete_level();

  Phase phase() const;
  const GameState& state() const { return game_.state(); }
  const ElementModel& board() const { return board_; }
  const Game& game() const { return game_; }
  PlayerGate& gate() { return gate_; }

 private:
  ElementModel board_;
  Game game_;
  PlayerGate gate_{board_, game_};
};

// The phase that the visible buttons and the countdown tell.
Phase phase_of(const ElementModel& board);
const char* phase_name(Phase phase);

}  // namespace quorvel::screen
