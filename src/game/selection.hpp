// Cell selection: how a click on a playable cell moves the player's highlighted route.
#pragma once

#include "board.hpp"
#include "state.hpp"

namespace quorvel {

// Records the click in the flags, then moves the highlight when the click is accepted: a click on
// column level always is; a lower column only when the next column is highlighted in the same or
// an adjacent lane. Returns whether it was accepted. The caller evaluates the route afterwards.
bool select_cell(GameState& state, Board& board, Lane lane, int column);

}  // namespace quorvel
