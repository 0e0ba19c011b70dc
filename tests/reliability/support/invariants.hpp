// The invariants that hold after every event a player can cause, checked on the element model:
// the one checker of the display states, used by the flow tests, the soak and the fuzz target.
#pragma once

#include <algorithm>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "element_model.hpp"
#include "headless_driver.hpp"
#include "state.hpp"

namespace quorvel::reliability {

// How often play reached the limits of the game's numbers, and how far games got.
struct LimitCounts {
  std::uint64_t highest_score = 0;          // the most any game scored (each level scores once)
  std::uint64_t total_beyond_32_bits = 0;   // the player's total left the signed 32-bit range
  std::uint64_t target_below_32_bits = 0;   // a level started with a target below -2^31
  std::uint64_t target_from_1e15 = 0;       // a level started with a target of magnitude >= 10^15
  std::uint64_t games_started = 0;
  std::uint64_t levels_started = 0;
  std::uint64_t last_level_reached = 0;     // a level 44 started
  std::uint64_t last_level_completed = 0;   // a game ended by completing level 44
  std::uint64_t time_outs = 0;
  std::uint64_t quits = 0;

  // Adds the counts of another run, as a run of many games totals them.
  LimitCounts& operator+=(const LimitCounts& other) {
    highest_score = std::max(highest_score, other.highest_score);  // the most of any game, not a sum
    total_beyond_32_bits += other.total_beyond_32_bits;
    target_below_32_bits += other.target_below_32_bits;
    target_from_1e15 += other.target_from_1e15;
    games_started += other.games_started;
    levels_started += other.levels_started;
    last_level_reached += other.last_level_reached;
    last_level_completed += other.last_level_completed;
    time_outs += other.time_outs;
    quits += other.quits;
    return *this;
  }
};

// Which of the four buttons show and whether the countdown runs, against those of `phase`; each
// disagreement is one line, and none means the board shows exactly that phase.
std::vector<std::string> phase_faults(const screen::ElementModel& board, Phase phase);
// The phase the four buttons and the countdown show; none when they show no one phase's.
std::optional<Phase> shown_phase(const screen::ElementModel& board);
// "Idle", "Playing", "Completed", "Ended", for messages.
const char* phase_name(Phase phase);

// Every rule one board and game state break, without memory of earlier states: the ranges of
// the state, and the cells, signs, lines and labels of the display state the buttons and the
// countdown show (the decorative board, the revealed level or the solution). Empty when the
// board shows that state correctly for the game state.
std::vector<std::string> display_faults(const screen::ElementModel& board, const GameState& state);

// Checks one board and game state against every invariant, remembering what it saw last so
// that rules across events (the score grows only at a level's first completion, the level only
// steps up by one on "&Continue") can be checked too. Feed it every state the player can see, in order;
// the first state it sees may be any, and only starts its memory.
class InvariantChecker {
 public:
  // Every broken invariant, each as one line naming the rule; empty when all hold. Given the
  // phase the game says it is in, the widgets must show that one.
  std::vector<std::string> check(const screen::ElementModel& board, const GameState& state,
                                 std::optional<Phase> game_phase = std::nullopt);

  std::uint64_t checks_made() const { return checks_made_; }
  const LimitCounts& limits() const { return limits_; }

 private:
  void remember(Phase phase, const screen::ElementModel& board, const GameState& state,
                std::vector<std::string>& faults);
  void store(Phase phase, const GameState& state);

  std::uint64_t checks_made_ = 0;
  bool seen_before_ = false;
  LimitCounts limits_;
  Phase previous_phase_ = Phase::idle;
  std::int16_t previous_level_ = 0;
  std::int16_t previous_score_ = 0;
  std::int16_t previous_timeleft_ = 0;
  std::optional<WideNumber> previous_target_;
  bool total_was_beyond_ = false;
};

// The counts as a few lines of text, for the end of a run.
std::string describe(const LimitCounts& limits);

}  // namespace quorvel::reliability
