// The selection rule: the highlight is always a piece of a route from column level downward.
#include "selection.hpp"

namespace quorvel {
namespace {

bool neutral(const Board& board, Lane lane, int column) {
  return !board.selected(playable_cell(lane, column));
}

bool accepted(const Board& board, int level, Lane lane, int column) {
  if (column >= level) return true;
  const int next = column + 1;
  int freecount = 0;
  for (const Lane other : kAllLanes) freecount += neutral(board, other, next) ? 1 : 0;
  if (freecount == kLanes) return false;
  switch (lane) {
    case Lane::a: return neutral(board, Lane::c, next);
    case Lane::c: return neutral(board, Lane::a, next);
    default: return true;
  }
}

void highlight(Board& board, Lane lane, int column) {
  for (const Lane other : kAllLanes) {
    board.set_back_colour(playable_cell(other, column), other == lane ? kPureGreen : kButtonFace);
  }
  // Every column below the clicked one loses its highlight: the route continues from here.
  for (int below = 0; below < column; ++below) {
    for (const Lane other : kAllLanes) board.set_back_colour(playable_cell(other, below), kButtonFace);
  }
}

}  // namespace

bool select_cell(GameState& state, Board& board, Lane lane, int column) {
  for (int i = 0; i <= column; ++i) state.clicked[static_cast<std::size_t>(i)] = 0;
  state.clicked[static_cast<std::size_t>(column)] = 1;
  const bool accept = accepted(board, state.level, lane, column);
  if (accept) highlight(board, lane, column);
  return accept;
}

}  // namespace quorvel
