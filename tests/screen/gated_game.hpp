// A game played through the player gate alone, without a controller around it: for the tests of
// the parts the controller is built from (the gate, the cursor, the narrator).
#pragma once

#include "element_model.hpp"
#include "game.hpp"
#include "player_gate.hpp"

namespace quorvel::screen::testing {

struct GatedGame {
  ElementModel model;
  Game game{model, ChurnClock::frozen()};
  PlayerGate gate{model, game};

  GatedGame() { game.load(); }
  GatedGame(const GatedGame&) = delete;
  GatedGame& operator=(const GatedGame&) = delete;

  bool press(Button button) { return gate.press(button); }
  bool click(Lane lane, int column) { return gate.click(lane, column); }
  const GameState& state() const { return game.state(); }
  const ElementModel& board() const { return model; }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
};

}  // namespace quorvel::screen::testing
