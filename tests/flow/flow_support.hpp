// Shared helpers of the flow tests: a headless player's moves and what the board shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "element_model.hpp"
#include "headless_driver.hpp"

namespace quorvel::flow {

using screen::HeadlessDriver;

inline std::size_t at(int index) { return static_cast<std::size_t>(index); }

inline bool shown(const HeadlessDriver& d, ElementId element) { return d.board().visible(element); }
inline bool shown(const HeadlessDriver& d, Family family) { return shown(d, single(family)); }
inline std::string caption(const HeadlessDriver& d, ElementId element) {
  return std::string(d.board().caption(element));
}
inline std::string caption(const HeadlessDriver& d, Family family) { return caption(d, single(family)); }
inline Colour back(const HeadlessDriver& d, ElementId element) { return d.board().element(element).back; }
inline Colour fore(const HeadlessDriver& d, ElementId element) { return d.board().element(element).fore; }
inline bool green(const HeadlessDriver& d, Lane lane, int column) {
  return back(d, playable_cell(lane, column)) == kPureGreen;
}
// The lane of the computer's route in a column.
inline Lane route_lane(const HeadlessDriver& d, int column) {
  return d.state().route[at(column)];
}
inline int flag(const HeadlessDriver& d, int column) { return d.state().clicked[at(column)]; }

// Delivers `count` seconds of the countdown; false when any of them was not delivered.
bool tick_times(HeadlessDriver& d, int count);
// Clicks the route's cell of column 0 again: completes a completed level once more.
bool reclick_route_at_column_0(HeadlessDriver& d);

// The display states are checked by the invariant checker of tests/reliability/support; these
// add what a flow test expects of the moment: the level, the phase, a level not yet touched.
// What is wrong with the board of a level just shown, nothing selected yet; empty when right.
std::vector<std::string> revealed_board_faults(const HeadlessDriver& d, int level);
// What is wrong with the solution overlay of a level; empty when it is right.
std::vector<std::string> solution_overlay_faults(const HeadlessDriver& d, int level);
// Which buttons or countdown disagree with a phase, and where the game's own view of its flow
// does; empty when exactly the phase's show and the game is in that phase at its level.
std::vector<std::string> phase_faults(const HeadlessDriver& d, Phase phase);

// Everything the driver holds: every element, the countdown, the game state, the random stream.
struct Snapshot {
  std::vector<screen::ElementState> elements;
  bool countdown = false;
  GameState state;
  RandomSource random;
};
Snapshot snapshot(const HeadlessDriver& d);
// The first difference between two snapshots; empty when they agree in everything.
std::string first_difference(const Snapshot& before, const Snapshot& after);

// Time moved by hand, so that the churn puts the stream where a test needs it.
class HandClock {
 public:
  ChurnClock churn() const;
  void advance_ticks(std::int64_t ticks) { *now_ += ticks * ChurnClock::kTick; }

 private:
  std::shared_ptr<std::chrono::nanoseconds> now_ = std::make_shared<std::chrono::nanoseconds>(0);
};

// A driver whose "&Start" came after some whole number of churn ticks, the first one from 0 up
// for which the level-1 board satisfies `wanted`; null when none up to `max_ticks` does.
struct StartedGame {
  HandClock clock;
  std::unique_ptr<HeadlessDriver> driver;
};
StartedGame start_when(const std::function<bool(const HeadlessDriver&)>& wanted, int max_ticks = 5000);

}  // namespace quorvel::flow
