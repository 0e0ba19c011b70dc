// The board's display states between and after games: the decorative board and the solution.
#pragma once

#include "generation.hpp"

namespace quorvel {

// At window creation: a random digit in every overlay cell, playable cells hidden.
void decorative_board_at_load(RulesContext rules);

// After "&New game": fresh digits on neutral overlay cells, every sign and line shown again and
// the total reset. The sign captions are not redrawn.
void decorative_board_for_new_game(RulesContext rules);

// The solution: the overlay cells take the playable cells' digits and highlights, the computer's
// route is drawn in red, and columns 0 to level are shown.
void naytaoikeat(const GameState& state, Board& board);

}  // namespace quorvel
