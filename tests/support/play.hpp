// Playing the computer's route and reaching a level, one way for every player the tests and the
// benchmarks drive: the headless driver, the controller, the player gate, the window's mouse.
#pragma once

#include <concepts>
#include <cstddef>

#include "game.hpp"

namespace quorvel::play {

// A player presses the buttons (telling whether the press reached the game), clicks cells by lane
// and column, and sees the game's state.
template <typename P>
concept Player = requires(P& player, const P& seen, Button button, Lane lane, int column) {
  { player.press(button) } -> std::convertible_to<bool>;
  player.click(lane, column);
  { seen.state() } -> std::convertible_to<const GameState&>;
};

// The lane of the computer's route in a column.
inline Lane route_lane(const GameState& state, int column) { return state.route[static_cast<std::size_t>(column)]; }

// Clicks the computer's route from column `level` down to `last_column`.
template <Player P>
void click_route(P& player, int last_column = 0) {
  for (int column = player.state().level; column >= last_column; --column) {
    player.click(route_lane(player.state(), column), column);
  }
}

// From a level being played, it and every level after it below `level` completed along the
// computer's route and continued: `level` is being played, not yet completed. Returns whether it
// got there.
template <Player P>
bool onward_to_level(P& player, int level) {
  while (player.state().level < level) {
    click_route(player);
    if (!player.press(Button::cont)) return false;
  }
  return player.state().level == level;
}

// "&Start", and on to `level` as above.
template <Player P>
bool to_level(P& player, int level) {
  return player.press(Button::start) && onward_to_level(player, level);
}

}  // namespace quorvel::play
