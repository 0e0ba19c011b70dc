// What a player can do to the game, delivered through the headless driver with every
// invariant checked after each event. Shared by the soak test and the fuzz target.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless_driver.hpp"
#include "invariants.hpp"

namespace quorvel::reliability {

enum class EventKind : std::uint8_t {
  click,  // a click on the playable cell of a lane and column
  press,  // a press of one of the four buttons
  tick,   // time passes on the countdown's clock (a second, or a part of one), and its timer fires
  pause,  // P or Pause: the level pauses, or goes on
  away,   // the window goes out of the player's sight
  bot,    // the headless driver completes the level along the computer's route
  wait,   // time passes with no event: only the churn moves on
};

struct PlayerEvent {
  EventKind kind = EventKind::wait;
  Lane lane = Lane::a;
  int column = 0;
  Button button = Button::start;
  std::chrono::milliseconds pause{0};  // how long the player took before the event
  std::chrono::milliseconds countdown_time{1000};  // for a tick: how far the countdown's clock moves
};

PlayerEvent click_event(Lane lane, int column);
PlayerEvent press_event(Button button);
PlayerEvent tick_event(std::chrono::milliseconds countdown_time = std::chrono::seconds(1));
PlayerEvent pause_event();
PlayerEvent away_event();
PlayerEvent bot_event();
PlayerEvent wait_event(std::chrono::milliseconds pause);

std::string describe(const PlayerEvent& event);

// Time as the churn sees it, moved only by the events, so every run can be replayed exactly.
class PlayerClock {
 public:
  // The churn clock of a game created now, and the countdown's clock; both start at zero. The
  // player's thinking moves the churn only, so a long think changes the levels drawn without
  // running the level's time out; the ticks move the countdown's clock.
  ChurnClock churn() const;
  screen::MonotonicClock countdown() const {
    return [times = times_] { return static_cast<double>(times->countdown.count()); };
  }
  void advance(std::chrono::milliseconds by) { times_->now += by; }
  void advance_countdown(std::chrono::milliseconds by) { times_->countdown += by; }

  // The churn values the next event would skip if it came right now.
  std::uint64_t ticks_pending() const;
  // The pause after which the next event skips exactly `ticks` churn values, if it can.
  std::optional<std::chrono::milliseconds> pause_for_ticks(std::uint64_t ticks) const;

 private:
  struct Times {
    std::chrono::milliseconds now{0};
    std::chrono::milliseconds last_read{0};  // the game has taken every churn tick up to here
    std::chrono::milliseconds countdown{0};
  };
  std::shared_ptr<Times> times_ = std::make_shared<Times>();
};

// Whether a player could cause the event now: a shown, enabled cell, a shown button, a second
// while the countdown runs, the bot while a level is played, all of them but a button only while
// the level is not paused; the pause key while a level is played, going away while it is played
// and not paused. Waiting is always possible.
bool available(const screen::HeadlessDriver& driver, const PlayerEvent& event);

// The click that walks the computer's route: in the highest column, from the level down, whose
// highlight is off the route or whose click flag is clear, the route's cell. Once the whole route
// is highlighted and flagged, a click on column 0's route cell, which completes the level again.
PlayerEvent route_step(const GameState& state, const screen::ElementModel& board);
PlayerEvent route_step(const screen::HeadlessDriver& driver);

// Runs events on one game and checks after each one: the driver delivered exactly the events a
// player could cause, a refused event changed nothing, and every invariant holds; while paused no
// event changes the route, the total, the score or the time left; and the seconds a level has
// counted are the whole seconds of the countdown's clock it was played unpaused.
class EventRunner {
 public:
  EventRunner();

  // The faults found after this event; empty when everything holds.
  std::vector<std::string> run(const PlayerEvent& event);

  const screen::HeadlessDriver& driver() const { return driver_; }
  const PlayerClock& clock() const { return clock_; }
  const InvariantChecker& checker() const { return checker_; }
  std::uint64_t events_run() const { return events_run_; }
  std::uint64_t events_delivered() const { return events_delivered_; }

 private:
  void follow_level_time(Phase phase_before, int timeleft_before, std::vector<std::string>& faults);

  PlayerClock clock_;
  screen::HeadlessDriver driver_;
  std::chrono::milliseconds level_unpaused_{0};  // the countdown's time the level was played unpaused
  int level_counted_ = 0;                        // the seconds the level has counted
  InvariantChecker checker_;
  std::uint64_t events_run_ = 0;
  std::uint64_t events_delivered_ = 0;
};

}  // namespace quorvel::reliability
