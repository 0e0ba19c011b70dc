// Soak: long random play through the headless driver, every invariant checked after every event.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "environment.hpp"
#include "player_events.hpp"
#include "soak_player.hpp"

namespace quorvel::reliability {
namespace {

using screen::HeadlessDriver;

std::uint64_t fresh_seed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32) | device();
}

struct SoakResult {
  std::uint64_t events = 0;
  std::uint64_t delivered = 0;
  std::uint64_t checks = 0;
  LimitCounts limits;
  GameState final_state;
  RandomSource final_random;
  std::string failure;  // empty when every event kept every invariant
};

std::string failure_report(std::uint64_t seed, std::uint64_t index, const PlayerEvent& event,
                           const HeadlessDriver& driver, const std::vector<std::string>& faults,
                           const std::deque<std::string>& recent) {
  std::ostringstream text;
  text << "invariant broken with SOAK_SEED=" << seed << " at event " << index << " (" << describe(event)
       << "), phase " << phase_name(driver.phase()) << ", level " << driver.state().level << "\n";
  for (const std::string& fault : faults) text << "  broken: " << fault << "\n";
  text << "  events before it:\n";
  for (const std::string& line : recent) text << "    " << line << "\n";
  text << "  replay: SOAK_SEED=" << seed << " SOAK_EVENTS=" << index + 1 << "\n";
  return text.str();
}

SoakResult soak(std::uint64_t seed, std::uint64_t events) {
  SoakPlayer player(seed);
  EventRunner runner;
  std::deque<std::string> recent;
  SoakResult result;
  for (std::uint64_t i = 0; i < events; ++i) {
    const HeadlessDriver& driver = runner.driver();
    const PlayerEvent event = player.next({driver.state(), driver.phase(), driver.board(), driver.game(), runner.clock(),
                                           runner.checker().limits().target_from_1e15 != 0});
    const std::vector<std::string> faults = runner.run(event);
    if (!faults.empty()) {
      result.failure = failure_report(seed, i, event, runner.driver(), faults, recent);
      break;
    }
    recent.push_back(std::to_string(i) + ": " + describe(event));
    if (recent.size() > 12) recent.pop_front();
  }
  result.events = runner.events_run();
  result.delivered = runner.events_delivered();
  result.checks = runner.checker().checks_made();
  result.limits = runner.checker().limits();
  result.final_state = runner.driver().state();
  result.final_random = runner.driver().game().random();
  return result;
}

// Every event a player can cause, in any order and after any pause, keeps every invariant;
// games reach the limits of the total and the target. The score has no limit to reach: each
// level scores once, so a game's score stays within 44 x 150.
TEST(Soak, RandomPlayKeepsEveryInvariant) {
  const std::uint64_t seed = env_or("SOAK_SEED", fresh_seed());
  const std::uint64_t events = env_or("SOAK_EVENTS", 100000);
  std::cout << "soak: SOAK_SEED=" << seed << " SOAK_EVENTS=" << events << std::endl;

  const SoakResult result = soak(seed, events);

  std::cout << "events run:                      " << result.events << " (" << result.delivered
            << " reached the game)\n"
            << "invariant checks made:           " << result.checks << "\n"
            << describe(result.limits) << std::flush;
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_EQ(result.events, events);
  if (events >= 100000) {  // long enough for every limit to come up, and shorter runs are for replays
    EXPECT_GT(result.limits.total_beyond_32_bits, 0u) << "SOAK_SEED=" << seed;
    EXPECT_GT(result.limits.target_below_32_bits, 0u) << "SOAK_SEED=" << seed;
    EXPECT_GT(result.limits.target_from_1e15, 0u) << "SOAK_SEED=" << seed;
    EXPECT_GT(result.limits.last_level_completed, 0u) << "SOAK_SEED=" << seed;
  }
}

// A soak can be replayed: the same seed gives the same game, event for event, so the seed and
// index of a failure reproduce it.
TEST(Soak, SameSeedReplaysTheSameGame) {
  const std::uint64_t seed = fresh_seed();
  const SoakResult first = soak(seed, 5000);
  const SoakResult second = soak(seed, 5000);
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  EXPECT_EQ(first.delivered, second.delivered) << "SOAK_SEED=" << seed;
  EXPECT_EQ(first.limits.levels_started, second.limits.levels_started) << "SOAK_SEED=" << seed;
  EXPECT_TRUE(first.final_state == second.final_state) << "SOAK_SEED=" << seed;
  EXPECT_TRUE(first.final_random == second.final_random) << "SOAK_SEED=" << seed;
}

}  // namespace
}  // namespace quorvel::reliability
