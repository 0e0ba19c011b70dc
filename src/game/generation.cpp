// Level generation in the exact order of draws that makes every run repeatable.
#include "generation.hpp"

#include <cstdint>

#include "number_text.hpp"

namespace quorvel {
namespace {

std::int16_t draw_digit(RandomSource& random) { return static_cast<std::int16_t>(rnddraw(random, kDigitChoices)); }
// The draw gives 0 to 2, exactly the codes of Lane, so the cast cannot make an unknown lane;
// draw_operator relies on the same match.
Lane draw_lane(RandomSource& random) { return static_cast<Lane>(rnddraw(random, kLanes)); }
Operator draw_operator(RandomSource& random) { return static_cast<Operator>(rnddraw(random, kOperatorCount)); }

void draw_operators(RulesContext rules) {
  for (auto& op : rules.state.oper) op = draw_operator(rules.random);
}

// For each lane in order: draw the digit, store it, caption, enable and show its cell.
void reveal_column(RulesContext rules, int column) {
  for (const Lane lane : kAllLanes) {
    const std::int16_t digit = draw_digit(rules.random);
    rules.state.digits(lane)[static_cast<std::size_t>(column)] = digit;
    const ElementId cell = playable_cell(lane, column);
    rules.board.set_caption(cell, digit_text(digit));
    rules.board.enable(cell);
    rules.board.show(cell);
  }
}

}  // namespace

void setsign(RulesContext rules, int gap) {
  const char* sign = sign_text(rules.state.oper[static_cast<std::size_t>(gap)]);
  rules.board.set_caption(outer_sign(gap), sign);
  rules.board.set_caption(inner_sign(gap), sign);
}

void draw_operators_at_creation(RulesContext rules) {
  for (int gap = 0; gap < kGaps; ++gap) {
    rules.state.oper[static_cast<std::size_t>(gap)] = draw_operator(rules.random);
    setsign(rules, gap);
  }
}

namespace startgen {

void draw_operators_and_route(RulesContext rules) {
  auto& route = rules.state.route;
  draw_operators(rules);
  // The last column has no next column to agree with, so its first draw stands and the others are
  // chosen backwards from it.
  route[kLastColumn] = draw_lane(rules.random);
  for (int i = kLastColumn - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    // Rejected lanes use up stream values too, so the number of draws varies. With lane c in the
    // next column, a is redrawn until b or c comes.
    do {
      route[at] = draw_lane(rules.random);
    } while (!adjacent(route[at], route[at + 1]));
  }
  setsign(rules, 0);
}

void reveal_first_columns(RulesContext rules) {
  reveal_column(rules, 0);
  reveal_column(rules, 1);
}

}  // namespace startgen

void laskenta3(RulesContext rules) {
  auto& route = rules.state.route;
  const int level = rules.state.level;
  draw_operators(rules);
  route[kLastColumn] = draw_lane(rules.random);
  for (int i = kLastColumn - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    route[at] = draw_lane(rules.random);
    // Lane b neighbours both others, so this repair needs no further draw: an a before a c becomes
    // b. The route therefore takes exactly 45 values at every level.
    if (!adjacent(route[at], route[at + 1])) route[at] = Lane::b;
  }
  // Gap g lies between columns g and g + 1, so level 2 shows gaps 0 and 1 for its columns 0 to 2.
  for (int gap = 0; gap < level; ++gap) {
    setsign(rules, gap);
    rules.board.show(outer_sign(gap));
    rules.board.show(inner_sign(gap));
  }
  rules.board.hide(single(Family::Cmdcont));
  rules.board.hide(single(Family::Lbllevelcomp));
  // Earlier columns get new digits as well, not just the newest. At level 2 that is 9 draws, after
  // 44 for the operators and 45 for the route.
  for (int column = 0; column <= level; ++column) reveal_column(rules, column);
}

}  // namespace quorvel
