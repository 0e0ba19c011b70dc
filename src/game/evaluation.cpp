// Evaluating routes from the last revealed column back toward column 0, with no precedence.
#include "evaluation.hpp"


#include "number_text.hpp"

namespace quorvel {
namespace {

std::int16_t route_digit(const GameState& state, int column) {
  const auto at = static_cast<std::size_t>(column);
  return state.digits(state.route[at])[at];
}

// The selection is the pure green background of the playable cells, read back from the board.
bool highlighted(const Board& board, Lane lane, int column) {
  return board.selected(playable_cell(lane, column));
}

// The value of a highlighted cell, read back from its caption as the screen shows it.
std::int16_t cell_value(const Board& board, Lane lane, int column) {
  return read_number_text(board.caption(playable_cell(lane, column))).value_or(0);
}

}  // namespace

WideNumber apply_operator(Operator op, WideNumber running, WideNumber value) {
  switch (op) {
    case Operator::add: return running + value;
    case Operator::subtract: return running - value;
    case Operator::multiply: return running * value;
  }
  return running * value;
}

WideNumber route_value(const GameState& state) {
  const int level = state.level;
  WideNumber value = route_digit(state, level);
  for (int i = level - 1; i >= 0; --i) {
    value = apply_operator(state.oper[static_cast<std::size_t>(i)], value, route_digit(state, i));
  }
  return value;
}

void laskenta1(RulesContext rules) {
  // A loop rather than a recursion: any number of redraws leaves the stack as it was.
  for (;;) {
    rules.state.total = 0;
    const WideNumber target = route_value(rules.state);
    rules.state.target = target;
    if (target <= kLargestTarget) break;
    laskenta3(rules);
  }
  rules.board.set_caption(single(Family::Lbltavoite2), number_text(*rules.state.target));
  rules.board.show(single(Family::Lbltavoite1));
  rules.board.show(single(Family::Lbltavoite2));
}

bool laskenta2(GameState& state, Board& board) {
  const int level = state.level;
  // Evaluated in the same widening form as the target, so following the computer's route always
  // reaches exactly its target and no step can overflow.
  std::int16_t lastvalue = 0;
  for (const Lane lane : kAllLanes) {
    if (highlighted(board, lane, level)) lastvalue = cell_value(board, lane, level);
  }
  WideNumber total = lastvalue;
  for (int i = level - 1; i >= 0; --i) {
    for (const Lane lane : kAllLanes) {
      if (!highlighted(board, lane, i)) continue;
      lastvalue = cell_value(board, lane, i);
      total = apply_operator(state.oper[static_cast<std::size_t>(i)], total, lastvalue);
    }
  }
  state.total = total;
  board.set_caption(single(Family::Lbltotal1), number_text(total));

  int clickcount = 0;
  for (int i = 0; i <= level; ++i) clickcount += state.clicked[static_cast<std::size_t>(i)] == 1 ? 1 : 0;
  return state.target && *state.target == total && clickcount == level + 1;
}

}  // namespace quorvel
