// Level generation: operators, the computer's route and the digits of the revealed columns.
#pragma once

#include "board.hpp"
#include "random_source.hpp"
#include "state.hpp"

namespace quorvel {

// What a generator works on.
struct Rules {
  GameState& state;
  Board& board;
  RandomSource& random;
};

// The program's one random draw: the integer part of a uniform value times k (3 or 10).
int rnddraw(RandomSource& random, int k);

// Writes the sign text of oper(g) into both sign labels of gap g; visibility is left alone.
void setsign(Rules rules, int gap);

// At window creation: an operator for every gap, each captioned at once.
void draw_operators_at_creation(Rules rules);

// Start of a game, step A: operators, then a route whose every lane is redrawn until it is
// adjacent to the next column's, then the signs of gap 0.
void startgen_step_a(Rules rules);
// Start of a game, step B: the digits of columns 0 and 1, revealed.
void startgen_step_b(Rules rules);

// Every later level and every redraw: operators, a route whose non-adjacent lanes become lane b,
// the signs of gaps below the level shown, "&Continue" and "Level completed!" hidden, and the
// digits of columns 0 to level revealed.
void laskenta3(Rules rules);

}  // namespace quorvel
