// Driving a game to the states the benchmarks start from.
#include "bench_game.hpp"

#include <cstddef>
#include <string>

#include "evaluation.hpp"
#include "play.hpp"

namespace quorvel::bench {
namespace {

// Shared by every clock from ManualTime::clock(), whose lambda reads it at each call, so set() and
// advance() also move clocks already handed to a game.
std::chrono::nanoseconds manual_now{0};

// A board that keeps nothing and counts the generations: each one hides "&Continue" once.
class CountingBoard final : public Board {
 public:
  void set_caption(ElementId, std::string_view) override {}
  std::string_view caption(ElementId) const override { return " 0"; }
  void set_back_colour(ElementId, Colour) override {}
  Colour back_colour(ElementId) const override { return kButtonFace; }
  void set_fore_colour(ElementId, Colour) override {}
  void set_visible(ElementId element, bool visible) override {
    if (!visible && element == single(Family::Cmdcont)) ++generations;
  }
  void enable(ElementId) override {}
  void set_countdown_running(bool) override {}

  long generations = 0;
};

// The game's handlers as a player presses and clicks them, nothing in between.
struct HandlerPlayer {
  // A reference, so the moves land on the caller's own game, which must outlive the player.
  Game& game;
  bool press(Button button) {
    game.press(button);
    // Always true, so it tells the caller nothing about what the press did.
    return true;
  }
  bool click(Lane lane, int column) { return game.click_cell(lane, column); }
  const GameState& state() const { return game.state(); }
};

}  // namespace

ChurnClock ManualTime::clock() {
  return ChurnClock([] { return manual_now; });
}
void ManualTime::set(std::chrono::nanoseconds now) { manual_now = now; }
std::chrono::nanoseconds ManualTime::now() { return manual_now; }
void ManualTime::advance(long ticks) { manual_now += ticks * ChurnClock::kTick; }

void click_route(Game& game, int from, int down_to) {
  // Both ends are included: 44 down to 22 clicks 23 columns, equal ends click one cell, and `from`
  // below `down_to` clicks none.
  for (int column = from; column >= down_to; --column) {
    const auto lane = game.state().route[static_cast<std::size_t>(column)];
    game.click_cell(lane, column);
  }
}

void complete_level(Game& game) {
  HandlerPlayer player{game};
  play::click_route(player);
}

void play_until(Game& game, int level) {
  HandlerPlayer player{game};
  play::to_level(player, level);
}

double generations_per_level(int level, int samples) {
  GameState state;
  state.level = static_cast<std::int16_t>(level);
  CountingBoard board;
  RandomSource random;
  const RulesContext rules{state, board, random};
  for (int i = 0; i < samples; ++i) {
    // The first generation of each sample; laskenta1 then adds its redraws to the same count, so
    // 2000 samples with 3000 redraws give (2000 + 3000) / 2000 = 2.5.
    laskenta3(rules);
    laskenta1(rules);
  }
  // The cast comes before the division to keep the fraction; zero samples would give NaN.
  return static_cast<double>(board.generations) / samples;
}

}  // namespace quorvel::bench
