// Benchmarks of the game's handlers on the headless board, at the last level where they cost most.
#include <optional>

#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "display_states.hpp"
#include "element_model.hpp"
#include "evaluation.hpp"
#include "game.hpp"
#include "headless_driver.hpp"
#include "latency.hpp"

namespace quorvel::bench {
namespace {

using screen::ElementModel;

// A board and a game on it that can be put back into a saved state before every iteration.
// A copy of a game keeps playing on the same board, so saving both and copying them back
// restores the whole table.
class Table {
 public:
  Table() {
    ManualTime::set({});
    game_.emplace(board_, ManualTime::clock());
    game_->load();
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  Game& game() { return *game_; }
  ElementModel& board() { return board_; }

  void save() {
    saved_board_ = board_;
    saved_game_.emplace(*game_);
    saved_time_ = ManualTime::now();
  }
  // Back to the saved state, with the churn clock `ticks` on, so every iteration draws from a
  // different place in the stream.
  void restore(long ticks) {
    board_ = saved_board_;
    game_.emplace(*saved_game_);
    ManualTime::set(saved_time_);
    ManualTime::advance(ticks);
  }

 private:
  ElementModel board_;
  std::optional<Game> game_;
  ElementModel saved_board_;
  std::optional<Game> saved_game_;
  std::chrono::nanoseconds saved_time_{};
};

// A different, spread-out number of churn ticks for each iteration.
long ticks_for(long iteration) { return 1 + (iteration * 7919) % 100000; }

// "&Continue" from a completed level 43: generation with every redraw, the target, the reveal.
void BM_Continue_to_44(benchmark::State& state) {
  Table table;
  play_until(table.game(), 43);
  complete_level(table.game());
  table.save();
  long iteration = 0;
  measure_events(state, [&] { table.restore(ticks_for(iteration++)); }, [&] { table.game().press_continue(); });
  state.counters["generations"] = generations_per_level(44, 2000);
}
BENCHMARK(BM_Continue_to_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The heart of "&Continue" at level 44, back to back: laskenta3, then laskenta1 with its redraws.
void BM_Laskenta3_and_laskenta1_at_44(benchmark::State& state) {
  ElementModel board;
  GameState game_state;
  game_state.level = kLastLevel;
  RandomSource random;
  const RulesContext rules{game_state, board, random};
  measure_events(state, no_setup, [&] {
    laskenta3(rules);
    laskenta1(rules);
  });
}
BENCHMARK(BM_Laskenta3_and_laskenta1_at_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One generation alone, for the cost of each redraw.
void BM_Laskenta3_at_44(benchmark::State& state) {
  ElementModel board;
  GameState game_state;
  game_state.level = kLastLevel;
  RandomSource random;
  const RulesContext rules{game_state, board, random};
  measure_events(state, no_setup, [&] { laskenta3(rules); });
}
BENCHMARK(BM_Laskenta3_at_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Clicks along the computer's route at level 44, from column 44 down to column 1 and round
// again: each click moves the highlight one column down, and every 44th click, back at column
// 44, clears the highlight of all the columns below.
void BM_Click_at_44(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  int column = kLastColumn;
  measure_events(state, [&] { ManualTime::advance(250); }, [&] {
    click_route(table.game(), column, column);
    column = column == 1 ? kLastColumn : column - 1;
  });
}
BENCHMARK(BM_Click_at_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The costliest click: column 44 again while columns 1 to 44 are highlighted.
void BM_Click_at_44_clearing_route(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  click_route(table.game(), kLastColumn, 1);
  table.save();
  measure_events(state, [&] { table.restore(250); }, [&] { click_route(table.game(), kLastColumn, kLastColumn); });
}
BENCHMARK(BM_Click_at_44_clearing_route)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The solution overlay over a level-44 board with half the route clicked.
void BM_Naytaoikeat_at_44(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  click_route(table.game(), kLastColumn, 22);
  table.save();
  measure_events(state, [&] { table.restore(0); }, [&] { naytaoikeat(table.game().state(), table.board()); });
}
BENCHMARK(BM_Naytaoikeat_at_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "&Quit" at level 44: the buttons and the solution overlay.
void BM_Quit_at_44(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  click_route(table.game(), kLastColumn, 22);
  table.save();
  measure_events(state, [&] { table.restore(250); }, [&] { table.game().press_quit(); });
}
BENCHMARK(BM_Quit_at_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "&New game" after a game that ended at level 44: the decorative board comes back.
void BM_New_game_after_44(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  complete_level(table.game());
  table.save();
  long iteration = 0;
  measure_events(state, [&] { table.restore(ticks_for(iteration++)); }, [&] { table.game().press_new(); });
}
BENCHMARK(BM_New_game_after_44)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "&Start" from Idle: level 1 generated, everything above it hidden.
void BM_Start(benchmark::State& state) {
  Table table;
  table.save();
  long iteration = 0;
  measure_events(state, [&] { table.restore(ticks_for(iteration++)); }, [&] { table.game().press_start(); });
}
BENCHMARK(BM_Start)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One second of the countdown.
void BM_Countdown_tick(benchmark::State& state) {
  Table table;
  play_until(table.game(), kLastLevel);
  table.save();
  int ticks = 0;
  measure_events(state, [&] {
    if (++ticks == 100) {  // well before the time runs out
      table.restore(500);
      ticks = 0;
    }
  }, [&] { table.game().tick_countdown(); });
}
BENCHMARK(BM_Countdown_tick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Whole games by the bot, as a player delivers them: "&Start", every level to 44 completed and
// continued, then "&New game". Reported as games per second.
void BM_Whole_bot_game(benchmark::State& state) {
  screen::HeadlessDriver driver;
  for (auto _ : state) {
    driver.press(Button::start);
    while (driver.bot_complete_level()) driver.press(Button::cont);
    driver.press(Button::newgame);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Whole_bot_game)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel::bench

BENCHMARK_MAIN();
