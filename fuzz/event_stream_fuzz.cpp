// libFuzzer target: the fuzzer's bytes as a player's event stream, every invariant checked after
// every event, whether or not a player could have caused it.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "player_events.hpp"

namespace {

using quorvel::Button;
using quorvel::Lane;
using quorvel::reliability::EventRunner;
using quorvel::reliability::PlayerEvent;

// One byte is one event:
//   0..134    a click on lane b % 3, column b / 3 (any column, shown or not)
//   135..138  a press of Start, Continue, Quit or New game (shown or not)
//   139..179  one second of the countdown's clock passes, and its timer fires
//   180..189  (b - 179) x 90 ms of it pass, and its timer fires
//   190..194  P or Pause: the level pauses, or goes on
//   195..199  the window goes out of the player's sight
//   200..215  the bot completes the level
//   216..239  the next click along the computer's route
//   240..255  a pause of 2^(b - 240) ms, which moves the churn on
constexpr int kClicks = quorvel::kLanes * quorvel::kColumns;
constexpr int kPressesEnd = kClicks + 4;
constexpr int kSecondsEnd = 180;
constexpr int kPartsEnd = 190;
constexpr int kPauseEnd = 195;
constexpr int kAwayEnd = 200;
constexpr int kBotEnd = 216;
constexpr int kRouteEnd = 240;

PlayerEvent decode(std::uint8_t byte, const EventRunner& runner) {
  const int b = byte;
  if (b < kClicks) return quorvel::reliability::click_event(static_cast<Lane>(b % quorvel::kLanes), b / quorvel::kLanes);
  if (b < kPressesEnd) return quorvel::reliability::press_event(static_cast<Button>(b - kClicks));
  if (b < kSecondsEnd) return quorvel::reliability::tick_event();
  if (b < kPartsEnd) return quorvel::reliability::tick_event(std::chrono::milliseconds((b - kSecondsEnd + 1) * 90));
  if (b < kPauseEnd) return quorvel::reliability::pause_event();
  if (b < kAwayEnd) return quorvel::reliability::away_event();
  if (b < kBotEnd) return quorvel::reliability::bot_event();
  if (b < kRouteEnd) return quorvel::reliability::route_step(runner.driver());
  return quorvel::reliability::wait_event(std::chrono::milliseconds(std::int64_t{1} << (b - kRouteEnd)));
}

[[noreturn]] void report(std::size_t index, const PlayerEvent& event, const std::vector<std::string>& faults) {
  std::fprintf(stderr, "invariant broken at event %zu (%s)\n", index, quorvel::reliability::describe(event).c_str());
  for (const std::string& fault : faults) std::fprintf(stderr, "  broken: %s\n", fault.c_str());
  std::abort();
}

// What the whole run did, printed when the fuzzer exits.
struct RunCounts {
  std::uint64_t events = 0;
  std::uint64_t delivered = 0;
  std::uint64_t checks = 0;
  quorvel::reliability::LimitCounts limits;
};
RunCounts counts;

void add(const EventRunner& runner) {
  counts.events += runner.events_run();
  counts.delivered += runner.events_delivered();
  counts.checks += runner.checker().checks_made();
  counts.limits += runner.checker().limits();
}

void print_counts() {
  std::fprintf(stderr, "events run: %llu (%llu reached the game), invariant checks made: %llu\n%s",
               static_cast<unsigned long long>(counts.events), static_cast<unsigned long long>(counts.delivered),
               static_cast<unsigned long long>(counts.checks), quorvel::reliability::describe(counts.limits).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EventRunner runner;
  for (std::size_t i = 0; i < size; ++i) {
    const PlayerEvent event = decode(data[i], runner);
    const std::vector<std::string> faults = runner.run(event);
    if (!faults.empty()) report(i, event, faults);
  }
  add(runner);
  return 0;
}
