// Driving a game to the states the benchmarks start from, and a clock the benchmarks move by hand.
#pragma once

#include <chrono>

#include "game.hpp"

namespace quorvel::bench {

// A churn clock that stands still until a benchmark moves it, so each iteration can be given a
// different place in the random stream and the levels it measures differ as in a real game.
class ManualTime {
 public:
  static ChurnClock clock();
  static void set(std::chrono::nanoseconds now);
  static std::chrono::nanoseconds now();
  // Moves the clock on by `ticks` whole churn ticks.
  static void advance(long ticks);
};

// Clicks the computer's route from column `from` down to column `down_to`, as the bot does.
void click_route(Game& game, int from, int down_to);
// Clicks the whole route of the current level, which completes it.
void complete_level(Game& game);
// From Idle: "&Start", then every level below `level` completed and continued; `level` is played.
void play_until(Game& game, int level);

// The mean number of generations of one level (the first one and its redraws), measured on a
// board that records nothing: what "&Continue" to `level` pays for in laskenta3 calls.
double generations_per_level(int level, int samples);

}  // namespace quorvel::bench
