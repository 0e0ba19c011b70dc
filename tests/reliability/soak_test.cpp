// Soak: long random play through the headless driver, every invariant checked after every event.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "environment.hpp"
#include "evaluation.hpp"
#include "player_events.hpp"

namespace quorvel::reliability {
namespace {

using screen::HeadlessDriver;
using namespace std::chrono_literals;

// Each game is played in one style, so that some games climb to level 44, some try to pile up
// the score by completing a level again and again, some click about until the time runs out and
// some give up early, and some let the bot race to the top levels, where the targets can fall
// far below the 32-bit range.
enum class Style : std::uint8_t { climber, grinder, wanderer, quitter, sprinter };
constexpr std::size_t kStyles = 5;

// The player's choices and how often each style makes them, by phase.
// A part tick is a part of a second passing on the countdown's clock before its timer fires, as
// a pause begun and ended mid-second leaves it; the pause key pauses the level or goes on, and
// away is the window going out of sight.
enum class Choice : std::uint8_t { route_step, near_route, any_cell, tick, bot, cont, quit, wait, part_tick, pause, away };
constexpr std::size_t kChoices = 11;
using Weights = std::array<int, kChoices>;

// Per style, in the order climber, grinder, wanderer, quitter, sprinter.
//                                   route near  any tick  bot cont quit wait part pause away
constexpr std::array<Weights, kStyles> kPlaying{{
    {{500, 60, 40, 130, 200, 0, 0, 10, 40, 15, 5}},
    {{700, 60, 40, 140, 50, 0, 0, 10, 20, 10, 5}},
    {{150, 150, 350, 330, 5, 0, 0, 15, 60, 30, 15}},
    {{600, 80, 80, 150, 60, 0, 15, 15, 40, 20, 10}},
    {{20, 10, 10, 10, 950, 0, 0, 0, 0, 2, 1}},
}};
// The grinder stays in Completed, clicking column 0 again: each click passes the completion test
// again, which must score nothing. The pause key and going away do nothing there.
constexpr std::array<Weights, kStyles> kCompleted{{
    {{300, 40, 40, 0, 0, 600, 1, 19, 0, 5, 2}},
    {{960, 5, 5, 0, 0, 25, 0, 5, 0, 2, 1}},
    {{100, 200, 400, 0, 0, 250, 20, 30, 0, 10, 5}},
    {{300, 50, 50, 0, 0, 500, 80, 20, 0, 5, 2}},
    {{10, 10, 10, 0, 0, 970, 0, 0, 0, 0, 0}},
}};

// A board that shows nothing, for trying out levels that the game has not drawn yet.
class NullBoard final : public Board {
 public:
  void set_caption(ElementId, std::string_view) override {}
  std::string_view caption(ElementId) const override { return {}; }
  void set_back_colour(ElementId, Colour) override {}
  Colour back_colour(ElementId) const override { return kButtonFace; }
  void set_fore_colour(ElementId, Colour) override {}
  void set_visible(ElementId, bool) override {}
  void enable(ElementId) override {}
  void set_countdown_running(bool) override {}
};

// Targets of magnitude 10^15 or more come about once in 4000 starts of level 44, too rarely for
// a short soak to meet by chance. A player who waits just long enough before "&Continue" meets
// one: try the pauses in turn on a copy of the random stream, as the game will generate.
std::optional<std::chrono::milliseconds> pause_for_vast_target(const EventRunner& runner) {
  constexpr std::uint64_t kTries = 20000;
  GameState next = runner.driver().state();
  next.level = static_cast<std::int16_t>(next.level + 1);
  NullBoard board;
  const std::uint64_t first = runner.clock().ticks_pending();
  for (std::uint64_t ticks = first; ticks < first + kTries; ++ticks) {
    RandomSource random = runner.driver().game().random();
    random.discard(ticks);
    GameState trial = next;
    laskenta3({trial, board, random});
    laskenta1({trial, board, random});
    if (std::fabs(*trial.target) >= 1e15) return runner.clock().pause_for_ticks(ticks);
  }
  return std::nullopt;
}

std::uint64_t fresh_seed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32) | device();
}

class SoakPlayer {
 public:
  explicit SoakPlayer(std::uint64_t seed) : random_(seed) {}

  PlayerEvent next(const EventRunner& runner) {
    PlayerEvent event = choose(runner.driver());
    event.pause = pause();
    if (hunting(runner, event)) event.pause = pause_for_vast_target(runner).value_or(event.pause);
    return event;
  }

 private:
  PlayerEvent choose(const HeadlessDriver& driver) {
    switch (driver.phase()) {
      case Phase::idle:
        style_ = pick_style();
        if (chance(0.01)) return pause_event();  // between games the pause key does nothing
        return chance(0.02) ? wait_event(0ms) : press_event(Button::start);
      case Phase::ended:
        if (chance(0.01)) return away_event();
        return chance(0.02) ? wait_event(0ms) : press_event(Button::newgame);
      case Phase::playing: return make(pick(kPlaying[index(style_)]), driver);
      case Phase::completed: return make(pick(kCompleted[index(style_)]), driver);
      default: return wait_event(0ms);
    }
  }

  // Now and then, and always until the first one, a player continues to level 44 at the moment
  // that gives it a vast target.
  bool hunting(const EventRunner& runner, const PlayerEvent& event) {
    const bool to_last_level = event.kind == EventKind::press && event.button == Button::cont &&
                               runner.driver().state().level == kLastLevel - 1;
    return to_last_level && (runner.checker().limits().target_from_1e15 == 0 || chance(0.05));
  }

  PlayerEvent make(Choice choice, const HeadlessDriver& driver) {
    switch (choice) {
      case Choice::route_step: return route_step(driver);
      case Choice::near_route: return near_route(driver);
      case Choice::any_cell: return any_cell(driver);
      case Choice::tick: return tick_event();
      case Choice::bot: return bot_event();
      case Choice::cont: return press_event(Button::cont);
      case Choice::quit: return press_event(Button::quit);
      case Choice::part_tick: return tick_event(std::chrono::milliseconds(uniform(1, 999)));
      case Choice::pause: return pause_event();
      case Choice::away: return away_event();
      default: return wait_event(0ms);
    }
  }

  // A cell beside the next step of the route: another lane, or the column above or below.
  PlayerEvent near_route(const HeadlessDriver& driver) {
    PlayerEvent event = route_step(driver);
    const int level = driver.state().level;
    const int shift = uniform(-1, 1);
    event.column = std::clamp(event.column + shift, 0, level);
    event.lane = static_cast<Lane>(uniform(0, kLanes - 1));
    return event;
  }

  PlayerEvent any_cell(const HeadlessDriver& driver) {
    return click_event(static_cast<Lane>(uniform(0, kLanes - 1)), uniform(0, driver.state().level));
  }

  // Mostly quick clicks, now and then a long think, which moves the churn far on.
  std::chrono::milliseconds pause() {
    if (chance(0.9)) return std::chrono::milliseconds(uniform(0, 400));
    return std::chrono::milliseconds(uniform(0, 600000));
  }

  Style pick_style() {
    const int roll = uniform(0, 99);
    if (roll < 25) return Style::climber;
    if (roll < 40) return Style::grinder;
    if (roll < 55) return Style::wanderer;
    if (roll < 65) return Style::quitter;
    return Style::sprinter;
  }

  Choice pick(const Weights& weights) {
    int sum = 0;
    for (const int w : weights) sum += w;
    int roll = uniform(0, sum - 1);
    for (std::size_t i = 0; i < kChoices; ++i) {
      if (roll < weights[i]) return static_cast<Choice>(i);
      roll -= weights[i];
    }
    return Choice::wait;
  }

  static std::size_t index(Style style) { return static_cast<std::size_t>(style); }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
  Style style_ = Style::climber;
};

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
    const PlayerEvent event = player.next(runner);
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
