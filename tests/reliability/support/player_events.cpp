// Delivering a player's events and checking what each one did.
#include "player_events.hpp"

#include <algorithm>
#include <utility>

namespace quorvel::reliability {
namespace {

using screen::ElementModel;
using screen::HeadlessDriver;

constexpr std::chrono::seconds kCountdownPeriod{1};

const char* button_name(Button button) {
  switch (button) {
    case Button::start: return "Start";
    case Button::cont: return "Continue";
    case Button::quit: return "Quit";
    default: return "New game";
  }
}

bool same_board(const ElementModel& a, const ElementModel& b) {
  if (a.countdown_running() != b.countdown_running()) return false;
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    for (int i = 0; i < family_size(family); ++i) {
      const ElementId id{family, static_cast<std::int16_t>(i)};
      if (a.element(id) != b.element(id)) return false;
    }
  }
  return true;
}

// Everything a refused event must leave alone, the place in the random stream included.
struct Snapshot {
  GameState state;
  ElementModel board;
  RandomSource random;
  explicit Snapshot(const HeadlessDriver& driver)
      : state(driver.state()), board(driver.board()), random(driver.game().random()) {}
  bool unchanged(const HeadlessDriver& driver) const {
    return state == driver.state() && same_board(board, driver.board()) && random == driver.game().random();
  }
};

bool deliver(HeadlessDriver& driver, const PlayerEvent& event) {
  switch (event.kind) {
    case EventKind::click: return driver.click(event.lane, event.column);
    case EventKind::press: return driver.press(event.button);
    case EventKind::tick: return driver.tick();
    case EventKind::bot: return driver.bot_complete_level();
    default: return true;
  }
}

bool on_route(const GameState& state, const ElementModel& board, int column) {
  const auto lane = state.route[static_cast<std::size_t>(column)];
  return board.back_colour(playable_cell(lane, column)) == kPureGreen &&
         state.clicked[static_cast<std::size_t>(column)] == 1;
}

}  // namespace

PlayerEvent click_event(Lane lane, int column) {
  PlayerEvent event;
  event.kind = EventKind::click;
  event.lane = lane;
  event.column = column;
  return event;
}

PlayerEvent press_event(Button button) {
  PlayerEvent event;
  event.kind = EventKind::press;
  event.button = button;
  return event;
}

PlayerEvent tick_event() {
  PlayerEvent event;
  event.kind = EventKind::tick;
  return event;
}

PlayerEvent bot_event() {
  PlayerEvent event;
  event.kind = EventKind::bot;
  return event;
}

PlayerEvent wait_event(std::chrono::milliseconds pause) {
  PlayerEvent event;
  event.kind = EventKind::wait;
  event.pause = pause;
  return event;
}

std::string describe(const PlayerEvent& event) {
  std::string text;
  switch (event.kind) {
    case EventKind::click:
      text = std::string("click lane ") + lane_letter(event.lane) + " column " + std::to_string(event.column);
      break;
    case EventKind::press: text = std::string("press ") + button_name(event.button); break;
    case EventKind::tick: text = "tick"; break;
    case EventKind::bot: text = "bot completes the level"; break;
    default: text = "wait"; break;
  }
  return text + " after " + std::to_string(event.pause.count()) + " ms";
}

ChurnClock PlayerClock::churn() const {
  return ChurnClock([times = times_] {
    times->last_read = times->now;
    return std::chrono::nanoseconds(times->now);
  });
}

std::uint64_t PlayerClock::ticks_pending() const {
  return static_cast<std::uint64_t>(times_->now / ChurnClock::kTick - times_->last_read / ChurnClock::kTick);
}

std::optional<std::chrono::milliseconds> PlayerClock::pause_for_ticks(std::uint64_t ticks) const {
  if (ticks < ticks_pending()) return std::nullopt;
  const auto taken = times_->last_read / ChurnClock::kTick;
  const auto at = (taken + static_cast<std::int64_t>(ticks)) * ChurnClock::kTick;
  return at - times_->now;
}

bool available(const HeadlessDriver& driver, const PlayerEvent& event) {
  const ElementModel& board = driver.board();
  switch (event.kind) {
    case EventKind::click: {
      if (event.column < 0 || event.column > kLastColumn) return false;
      const ElementId cell = playable_cell(event.lane, event.column);
      return board.visible(cell) && board.element(cell).enabled;
    }
    case EventKind::press: return board.visible(button_element(event.button));
    case EventKind::tick: return board.countdown_running();
    case EventKind::bot: return driver.phase() == Phase::playing;
    default: return true;
  }
}

PlayerEvent route_step(const GameState& state, const ElementModel& board) {
  int column = std::clamp<int>(state.level, 0, kLastLevel);
  while (column > 0 && on_route(state, board, column)) --column;
  return click_event(state.route[static_cast<std::size_t>(column)], column);
}

PlayerEvent route_step(const HeadlessDriver& driver) { return route_step(driver.state(), driver.board()); }

EventRunner::EventRunner() : driver_(clock_.churn()) {}

std::vector<std::string> EventRunner::run(const PlayerEvent& event) {
  ++events_run_;
  clock_.advance(event.pause);
  if (event.kind == EventKind::tick) clock_.advance(kCountdownPeriod);
  const bool expected = available(driver_, event);
  std::optional<Snapshot> before;
  if (!expected) before.emplace(driver_);
  const bool delivered = deliver(driver_, event);
  if (delivered && event.kind != EventKind::wait) ++events_delivered_;

  std::vector<std::string> faults = checker_.check(driver_.board(), driver_.state(), driver_.phase());
  if (delivered != expected) faults.emplace_back("the driver delivers exactly what a player could do");
  if (before && !before->unchanged(driver_)) faults.emplace_back("an event a player could not cause changes nothing");
  return faults;
}

}  // namespace quorvel::reliability
