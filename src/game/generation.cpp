// Level generation in the exact order of draws that makes every run repeatable.
#include "generation.hpp"

#include <algorithm>
#include <cstdint>

#include "number_text.hpp"

namespace quorvel {
namespace {

constexpr int kLaneChoices = 3;
constexpr int kOperatorChoices = 3;
constexpr int kDigitChoices = 10;

std::int16_t draw16(RandomSource& random, int k) { return static_cast<std::int16_t>(rnddraw(random, k)); }

void draw_operators(Rules rules) {
  for (auto& op : rules.state.oper) op = draw16(rules.random, kOperatorChoices);
}

// Lane a and lane c are never neighbours on a route.
bool adjacent(std::int16_t lane, std::int16_t next_lane) {
  return !((next_lane == 2 && lane == 0) || (next_lane == 0 && lane == 2));
}

// For each lane in order: draw the digit, store it, caption, enable and show its cell.
void reveal_column(Rules rules, int column) {
  for (const Lane lane : kAllLanes) {
    const std::int16_t digit = draw16(rules.random, kDigitChoices);
    rules.state.digits(lane)[static_cast<std::size_t>(column)] = digit;
    const ElementId cell = playable_cell(lane, column);
    rules.board.set_caption(cell, digit_text(digit));
    rules.board.enable(cell);
    rules.board.show(cell);
  }
}

}  // namespace

int rnddraw(RandomSource& random, int k) { return random.draw(k); }

void setsign(Rules rules, int gap) {
  const char* sign = sign_text(rules.state.oper[static_cast<std::size_t>(gap)]);
  rules.board.set_caption(outer_sign(gap), sign);
  rules.board.set_caption(inner_sign(gap), sign);
}

void draw_operators_at_creation(Rules rules) {
  for (int gap = 0; gap < kGaps; ++gap) {
    rules.state.oper[static_cast<std::size_t>(gap)] = draw16(rules.random, kOperatorChoices);
    setsign(rules, gap);
  }
}

void startgen_step_a(Rules rules) {
  auto& route = rules.state.route;
  draw_operators(rules);
  route[kLastColumn] = draw16(rules.random, kLaneChoices);
  for (int i = kLastColumn - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    do {
      route[at] = draw16(rules.random, kLaneChoices);
    } while (!adjacent(route[at], route[at + 1]));
  }
  setsign(rules, 0);
}

void startgen_step_b(Rules rules) {
  reveal_column(rules, 0);
  reveal_column(rules, 1);
}

void laskenta3(Rules rules) {
  auto& route = rules.state.route;
  const int level = std::min<int>(rules.state.level, kLastLevel);
  draw_operators(rules);
  route[kLastColumn] = draw16(rules.random, kLaneChoices);
  for (int i = kLastColumn - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    route[at] = draw16(rules.random, kLaneChoices);
    if (!adjacent(route[at], route[at + 1])) route[at] = 1;
  }
  for (int gap = 0; gap < level; ++gap) {
    setsign(rules, gap);
    rules.board.show(outer_sign(gap));
    rules.board.show(inner_sign(gap));
  }
  rules.board.hide(single(Family::Cmdcont));
  rules.board.hide(single(Family::Lbllevelcomp));
  for (int column = 0; column <= level; ++column) reveal_column(rules, column);
}

}  // namespace quorvel
