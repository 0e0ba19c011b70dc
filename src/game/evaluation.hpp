// Route evaluation: the target of the computer's route and the total of the player's route.
#pragma once

#include "generation.hpp"

namespace quorvel {

// Computes the target from the computer's route, drawing the whole level again for as long as
// the target is above the largest accepted one, then shows it beside "Score to count:".
void laskenta1(RulesContext rules);

// Computes the player's total from the highlighted cells, shows it and tells whether the level
// is completed: the total equals the target and every revealed column carries a click flag.
[[nodiscard]] bool laskenta2(GameState& state, Board& board);

// The value of the computer's route over columns 0 to level, strictly from column level down.
WideNumber route_value(const GameState& state);

// One step of an evaluation: the running value combined with a cell's value by an operator.
WideNumber apply_operator(Operator op, WideNumber running, WideNumber value);

}  // namespace quorvel
