// Shared helpers of the rules' tests: building boards and routes by hand.
#include "test_support.hpp"

#include "number_text.hpp"

namespace quorvel::testing {

void put_digit(RulesFixture& fixture, Lane lane, int column, int digit) {
  fixture.state.digits(lane)[at(column)] = static_cast<std::int16_t>(digit);
  fixture.board.set_caption(playable_cell(lane, column), digit_text(digit));
}

void set_highlight(Board& board, Lane lane, int column, bool highlighted) {
  board.set_back_colour(playable_cell(lane, column), highlighted ? kPureGreen : kButtonFace);
}

void place_route(RulesFixture& fixture, const HandRoute& route) {
  const int level = static_cast<int>(route.digits.size()) - 1;
  fixture.state.level = static_cast<std::int16_t>(level);
  for (int column = 0; column <= level; ++column) {
    const Lane chosen = route.lanes[at(column)];
    const int digit = route.digits[at(column)];
    fixture.state.route[at(column)] = chosen;
    for (const Lane lane : kAllLanes) {
      // A decoy that differs from the route's digit, so reading the wrong lane shows.
      put_digit(fixture, lane, column, lane == chosen ? digit : (digit + 3 + lane_code(lane)) % 10);
    }
  }
  for (std::size_t gap = 0; gap < route.opers.size(); ++gap) fixture.state.oper[gap] = route.opers[gap];
}

}  // namespace quorvel::testing
