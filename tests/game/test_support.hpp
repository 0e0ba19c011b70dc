// Shared helpers of the rules' tests: a rules fixture on a headless board and draw counting.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board.hpp"
#include "element_model.hpp"
#include "generation.hpp"
#include "random_source.hpp"
#include "state.hpp"

namespace quorvel::testing {

// A game state, a headless board and the random stream, wired together as the generators expect.
struct RulesFixture {
  GameState state;
  screen::ElementModel board;
  RandomSource random;

  RulesContext rules() { return {state, board, random}; }
};

// A copy of a source moved on by n values.
inline RandomSource advanced(RandomSource source, std::uint64_t n) {
  source.discard(n);
  return source;
}

// How many values lie between two places of the stream; empty when `after` is not reached
// within `limit` values of `before`.
inline std::optional<std::uint64_t> draws_between(RandomSource before, const RandomSource& after,
                                                  std::uint64_t limit = 1'000'000) {
  for (std::uint64_t n = 0; n <= limit; ++n) {
    if (before == after) return n;
    before.next_uniform();
  }
  return std::nullopt;
}

inline std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Writes a digit into the state and the matching caption onto its playable cell.
void put_digit(RulesFixture& fixture, Lane lane, int column, int digit);

// Gives a cell the selection colour (or takes it away), as a click would.
void set_highlight(Board& board, Lane lane, int column, bool highlighted = true);

// A hand-built route: lanes and digits listed from column 0 upward, operators from gap 0 upward.
// The other two cells of each column get digits that would change the value if they were read.
struct HandRoute {
  std::vector<Lane> lanes;
  std::vector<int> digits;
  std::vector<Operator> opers;
};
void place_route(RulesFixture& fixture, const HandRoute& route);

// A drawn value as the operator or lane code it stands for.
inline Operator as_operator(int drawn) { return static_cast<Operator>(drawn); }
inline Lane as_lane(int drawn) { return static_cast<Lane>(drawn); }

}  // namespace quorvel::testing
