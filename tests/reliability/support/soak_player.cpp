// The soak's player (soak_player.hpp): its styles' weights, and its hunt for a vast target.
#include "soak_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "evaluation.hpp"

namespace quorvel::reliability {
namespace {

using namespace std::chrono_literals;
using Style = SoakPlayer::Style;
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
std::optional<std::chrono::milliseconds> pause_for_vast_target(const SoakSight& sight) {
  constexpr std::uint64_t kTries = 20000;
  GameState next = sight.state;
  next.level = static_cast<std::int16_t>(next.level + 1);
  NullBoard board;
  const std::uint64_t first = sight.clock.ticks_pending();
  for (std::uint64_t ticks = first; ticks < first + kTries; ++ticks) {
    RandomSource random = sight.game.random();
    random.discard(ticks);
    GameState trial = next;
    laskenta3({trial, board, random});
    laskenta1({trial, board, random});
    if (std::fabs(*trial.target) >= 1e15) return sight.clock.pause_for_ticks(ticks);
  }
  return std::nullopt;
}

std::size_t index(Style style) { return static_cast<std::size_t>(style); }

}  // namespace

PlayerEvent SoakPlayer::next(const SoakSight& sight) {
  PlayerEvent event = choose(sight);
  event.pause = pause();
  if (hunting(sight, event)) event.pause = pause_for_vast_target(sight).value_or(event.pause);
  return event;
}

PlayerEvent SoakPlayer::choose(const SoakSight& sight) {
  switch (sight.phase) {
    case Phase::idle:
      style_ = pick_style();
      if (chance(0.01)) return pause_event();  // between games the pause key does nothing
      return chance(0.02) ? wait_event(0ms) : press_event(Button::start);
    case Phase::ended:
      if (chance(0.01)) return away_event();
      return chance(0.02) ? wait_event(0ms) : press_event(Button::newgame);
    case Phase::playing: return make(pick(index(style_), false), sight);
    case Phase::completed: return make(pick(index(style_), true), sight);
    default: return wait_event(0ms);
  }
}

// Now and then, and always until the first one, a player continues to level 44 at the moment
// that gives it a vast target.
bool SoakPlayer::hunting(const SoakSight& sight, const PlayerEvent& event) {
  const bool to_last_level =
      event.kind == EventKind::press && event.button == Button::cont && sight.state.level == kLastLevel - 1;
  return to_last_level && (!sight.vast_target_met || chance(0.05));
}

PlayerEvent SoakPlayer::make(std::size_t choice, const SoakSight& sight) {
  switch (static_cast<Choice>(choice)) {
    case Choice::route_step: return route_step(sight.state, sight.board);
    case Choice::near_route: return near_route(sight);
    case Choice::any_cell: return any_cell(sight);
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
PlayerEvent SoakPlayer::near_route(const SoakSight& sight) {
  PlayerEvent event = route_step(sight.state, sight.board);
  const int level = sight.state.level;
  const int shift = uniform(-1, 1);
  event.column = std::clamp(event.column + shift, 0, level);
  event.lane = static_cast<Lane>(uniform(0, kLanes - 1));
  return event;
}

PlayerEvent SoakPlayer::any_cell(const SoakSight& sight) {
  return click_event(static_cast<Lane>(uniform(0, kLanes - 1)), uniform(0, sight.state.level));
}

// Mostly quick clicks, now and then a long think, which moves the churn far on.
std::chrono::milliseconds SoakPlayer::pause() {
  if (chance(0.9)) return std::chrono::milliseconds(uniform(0, 400));
  return std::chrono::milliseconds(uniform(0, 600000));
}

SoakPlayer::Style SoakPlayer::pick_style() {
  const int roll = uniform(0, 99);
  if (roll < 25) return Style::climber;
  if (roll < 40) return Style::grinder;
  if (roll < 55) return Style::wanderer;
  if (roll < 65) return Style::quitter;
  return Style::sprinter;
}

std::size_t SoakPlayer::pick(std::size_t style, bool completed) {
  const Weights& weights = (completed ? kCompleted : kPlaying)[style];
  int sum = 0;
  for (const int w : weights) sum += w;
  int roll = uniform(0, sum - 1);
  for (std::size_t i = 0; i < kChoices; ++i) {
    if (roll < weights[i]) return i;
    roll -= weights[i];
  }
  return static_cast<std::size_t>(Choice::wait);
}

}  // namespace quorvel::reliability
