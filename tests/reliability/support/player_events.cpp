// Delivering a player's events and checking what each one did.
#include "player_events.hpp"

#include <algorithm>
#include <utility>

namespace quorvel::reliability {
namespace {

using screen::ElementModel;
using screen::HeadlessDriver;

const char* button_name(Button button) {
  switch (button) {
    case Button::start: return "Start";
    case Button::cont: return "Continue";
    case Button::quit: return "Quit";
    default: return "New game";
  }
}

// Compares the countdown and all elements of all families, stopping at the first difference.
// Family numbers must run from 0 without gaps for the loop to reach them all.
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
    // The random source is compared because a refused event that drew a number would leave the
    // screen alone yet change later play.
    return state == driver.state() && same_board(board, driver.board()) && random == driver.game().random();
  }
};

// Returns whether the event took effect, for run() to compare with available(). Where the driver
// call's result is not used, the answer is worked out from the driver beforehand.
bool deliver(HeadlessDriver& driver, const PlayerEvent& event) {
  switch (event.kind) {
    case EventKind::click: return driver.click(event.lane, event.column);
    case EventKind::press: return driver.press(event.button);
    case EventKind::tick: {
      // Read before the timer fires, because the tick may end the level and stop the countdown.
      const bool running = driver.board().countdown_running() && !driver.paused();
      driver.timer_fired();
      return running;
    }
    case EventKind::pause: return driver.pause_key();
    case EventKind::away: {
      // Read first for the same reason: afterwards the driver may already be paused.
      const bool pauses = driver.phase() == Phase::playing && !driver.paused();
      driver.player_away();
      return pauses;
    }
    case EventKind::bot: return driver.bot_complete_level();
    default: return true;
  }
}

// Asks for both the green highlight on the route's lane and the clicked flag, so a highlight in
// another lane of the column does not count.
bool on_route(const GameState& state, const ElementModel& board, int column) {
  const auto lane = state.route[static_cast<std::size_t>(column)];
  return board.back_colour(playable_cell(lane, column)) == kPureGreen &&
         state.clicked[static_cast<std::size_t>(column)] == 1;
}

}  // namespace

// Like the makers below, sets the kind and the fields that kind uses; the rest, such as the pause
// before the event, keep their defaults.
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

// The given time is what the countdown's clock moves by; run() adds it to the main clock as well,
// on top of the event's pause.
PlayerEvent tick_event(std::chrono::milliseconds countdown_time) {
  PlayerEvent event;
  event.kind = EventKind::tick;
  event.countdown_time = countdown_time;
  return event;
}

PlayerEvent pause_event() {
  PlayerEvent event;
  event.kind = EventKind::pause;
  return event;
}

PlayerEvent away_event() {
  PlayerEvent event;
  event.kind = EventKind::away;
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

// Gives texts such as "tick of 1000 ms after 20 ms", where the last number is the pause before the
// event.
std::string describe(const PlayerEvent& event) {
  std::string text;
  switch (event.kind) {
    case EventKind::click:
      text = std::string("click lane ") + lane_letter(event.lane) + " column " + std::to_string(event.column);
      break;
    case EventKind::press: text = std::string("press ") + button_name(event.button); break;
    case EventKind::tick: text = "tick of " + std::to_string(event.countdown_time.count()) + " ms"; break;
    case EventKind::pause: text = "pause key"; break;
    case EventKind::away: text = "out of sight"; break;
    case EventKind::bot: text = "bot completes the level"; break;
    default: text = "wait"; break;
  }
  return text + " after " + std::to_string(event.pause.count()) + " ms";
}

ChurnClock PlayerClock::churn() const {
  // The lambda copies the pointer, not the times, so it sees this clock advance. A read also
  // records its moment, from which ticks_pending() counts.
  return ChurnClock([times = times_] {
    times->last_read = times->now;
    return std::chrono::nanoseconds(times->now);
  });
}

std::uint64_t PlayerClock::ticks_pending() const {
  // Divides before subtracting, so it counts tick boundaries passed rather than time elapsed. If a
  // tick were 10 long, a last read at 19 and a present of 25 would give 2 - 1 = 1, though only 6
  // has passed.
  return static_cast<std::uint64_t>(times_->now / ChurnClock::kTick - times_->last_read / ChurnClock::kTick);
}

std::optional<std::chrono::milliseconds> PlayerClock::pause_for_ticks(std::uint64_t ticks) const {
  // More ticks have already passed than were asked for, and no pause can take them back.
  if (ticks < ticks_pending()) return std::nullopt;
  const auto taken = times_->last_read / ChurnClock::kTick;
  // With the same numbers and 3 ticks asked for, the moment is (1 + 3) * 10 = 40, so the pause is
  // 15.
  const auto at = (taken + static_cast<std::int64_t>(ticks)) * ChurnClock::kTick;
  return at - times_->now;
}

// States what a player could do, judged from the board, the phase and the pause, separately from
// the driver's own answer.
bool available(const HeadlessDriver& driver, const PlayerEvent& event) {
  const ElementModel& board = driver.board();
  const bool playing = driver.phase() == Phase::playing;
  switch (event.kind) {
    case EventKind::click: {
      // The column is tested before it is used to name a cell.
      if (event.column < 0 || event.column > kLastColumn || driver.paused()) return false;
      const ElementId cell = playable_cell(event.lane, event.column);
      return board.visible(cell) && board.element(cell).enabled;
    }
    // There is no test for a pause here, so a visible button counts as usable while the game is
    // paused.
    case EventKind::press: return board.visible(button_element(event.button));
    case EventKind::tick: return board.countdown_running() && !driver.paused();
    case EventKind::bot: return playing && !driver.paused();
    // Unlike the other events that need play, the pause key is also open while paused.
    case EventKind::pause: return playing;
    case EventKind::away: return playing && !driver.paused();
    default: return true;
  }
}

PlayerEvent route_step(const GameState& state, const ElementModel& board) {
  int column = std::clamp<int>(state.level, 0, kLastLevel);
  while (column > 0 && on_route(state, board, column)) --column;
  return click_event(state.route[static_cast<std::size_t>(column)], column);
}

PlayerEvent route_step(const HeadlessDriver& driver) { return route_step(driver.state(), driver.board()); }

// The driver is built from the clock, so clock_ must be declared before driver_ in the class.
EventRunner::EventRunner() : driver_(clock_.churn(), clock_.countdown()) {}

// Moves the clocks, notes what should happen, delivers the event, then gathers the faults of the
// checker and of the rules that need the state before the event.
std::vector<std::string> EventRunner::run(const PlayerEvent& event) {
  ++events_run_;
  clock_.advance(event.pause);
  const Phase phase_before = driver_.phase();
  const bool paused_before = driver_.paused();
  const GameState state_before = driver_.state();
  if (event.kind == EventKind::tick) {
    clock_.advance(event.countdown_time);
    clock_.advance_countdown(event.countdown_time);
    // Uses the phase and pause from before the event, as the tick's time passed under those.
    if (phase_before == Phase::playing && !paused_before) level_unpaused_ += event.countdown_time;
  }
  // Must be asked before delivery, since the event itself can change the answer.
  const bool expected = available(driver_, event);
  std::optional<Snapshot> before;
  // Only an event expected to be refused needs a copy of the whole board.
  if (!expected) before.emplace(driver_);
  const bool delivered = deliver(driver_, event);
  // A wait is accepted but reaches no part of the game, so it is left out of the count.
  if (delivered && event.kind != EventKind::wait) ++events_delivered_;

  std::vector<std::string> faults = checker_.check(driver_.board(), driver_.state(), driver_.phase());
  if (delivered != expected) faults.emplace_back("the driver delivers exactly what a player could do");
  if (before && !before->unchanged(driver_)) faults.emplace_back("an event a player could not cause changes nothing");
  const GameState& after = driver_.state();
  if (paused_before && (after.route != state_before.route || after.total != state_before.total ||
                        after.score != state_before.score || after.timeleft != state_before.timeleft)) {
    faults.emplace_back("while paused no event changes the route, the total, the score or the time left");
  }
  follow_level_time(phase_before, state_before.timeleft, faults);
  return faults;
}

// A level's seconds are counted from its own start: the whole seconds of the countdown's clock
// while it was played and not paused, however pauses, ticks of a part of a second and the timer
// fall.
void EventRunner::follow_level_time(Phase phase_before, int timeleft_before, std::vector<std::string>& faults) {
  const Phase phase_after = driver_.phase();
  // A step out of play is not measured: completion sets the time back to 150, so the difference
  // would not be seconds counted.
  if (phase_after != Phase::playing) return;
  // A level has just begun, so both sums restart and no part of a second carries over from the
  // level before.
  if (phase_before != Phase::playing) {
    level_unpaused_ = {};
    level_counted_ = 0;
    return;
  }
  level_counted_ += timeleft_before - driver_.state().timeleft;
  // The cast drops the fraction of the sum, not of single ticks: three ticks of 400 ms make 1200
  // ms, so 1 second is due.
  const auto whole_seconds = std::chrono::duration_cast<std::chrono::seconds>(level_unpaused_).count();
  if (level_counted_ != whole_seconds) {
    faults.emplace_back("a level counts the whole seconds it was played unpaused (" + std::to_string(level_counted_) +
                        " counted, " + std::to_string(whole_seconds) + " due)");
  }
}

}  // namespace quorvel::reliability
