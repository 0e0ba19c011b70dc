// Level generation: operators, the computer's route and the digits of the revealed columns.
#pragma once

#include "board.hpp"
#include "random_source.hpp"
#include "state.hpp"

namespace quorvel {

// What every procedure of the rules works on: the game's state, the board it shows it on, and the
// random stream it draws from. Handed around by value; it only refers to the three.
struct RulesContext {
  GameState& state;
  Board& board;
  RandomSource& random;
};

// Lane a and lane c are never neighbours on a route.
constexpr bool adjacent(Lane lane, Lane next_lane) {
  return !((lane == Lane::a && next_lane == Lane::c) || (lane == Lane::c && next_lane == Lane::a));
}

// Writes the sign text of oper(g) into both sign labels of gap g; visibility is left alone.
void setsign(RulesContext rules, int gap);

// At window creation: an operator for every gap, each captioned at once.
void draw_operators_at_creation(RulesContext rules);

// The start-of-game generation, in two steps with the set-up of the status labels between them.
namespace startgen {
// Operators, then a route whose every lane is redrawn until it is adjacent to the next column's,
// then the signs of gap 0.
void draw_operators_and_route(RulesContext rules);
// The digits of columns 0 and 1, revealed.
void reveal_first_columns(RulesContext rules);
}  // namespace startgen

// Every later level and every redraw: operators, a route whose non-adjacent lanes become lane b,
// the signs of gaps below the level shown, "&Continue" and "Level completed!" hidden, and the
// digits of columns 0 to level revealed.
void laskenta3(RulesContext rules);

}  // namespace quorvel
