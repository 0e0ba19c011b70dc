// The soak's player: random play in one of five styles a game, each choosing among clicks, ticks,
// presses, pauses and waits by the phase, and now and then continuing to level 44 at the moment
// that gives it a vast target. It only looks at the game, so the same player drives the headless
// soak and the page's module.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "element_model.hpp"
#include "game.hpp"
#include "player_events.hpp"

namespace quorvel::reliability {

// What the player sees of the game it plays, before each event.
struct SoakSight {
  const GameState& state;
  Phase phase;
  const screen::ElementModel& board;
  const Game& game;
  const PlayerClock& clock;
  bool vast_target_met;  // a target of magnitude 10^15 or more has come up in the run
};

class SoakPlayer {
 public:
  // Each game is played in one style, so that some games climb to level 44, some try to pile up
  // the score by completing a level again and again, some click about until the time runs out and
  // some give up early, and some let the bot race to the top levels, where the targets can fall
  // far below the 32-bit range.
  enum class Style : std::uint8_t { climber, grinder, wanderer, quitter, sprinter };

  explicit SoakPlayer(std::uint64_t seed) : random_(seed) {}

  PlayerEvent next(const SoakSight& sight);

 private:
  PlayerEvent choose(const SoakSight& sight);
  bool hunting(const SoakSight& sight, const PlayerEvent& event);
  PlayerEvent make(std::size_t choice, const SoakSight& sight);
  PlayerEvent near_route(const SoakSight& sight);
  PlayerEvent any_cell(const SoakSight& sight);
  std::chrono::milliseconds pause();
  Style pick_style();
  std::size_t pick(std::size_t style, bool completed);
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
  Style style_ = Style::climber;
};

}  // namespace quorvel::reliability
