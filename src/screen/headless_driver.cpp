// Delivering a player's events to the game the way the window does.
#include "headless_driver.hpp"

#include <utility>

namespace quorvel::screen {

HeadlessDriver::HeadlessDriver(ChurnClock churn) : game_(board_, std::move(churn)) { game_.load(); }

bool HeadlessDriver::bot_complete_level() {
  if (phase() != Phase::playing) return false;
  const GameState& s = game_.state();
  for (int column = s.level; column >= 0; --column) {
    click(static_cast<Lane>(s.route[static_cast<std::size_t>(column)]), column);
  }
  return true;
}

Phase HeadlessDriver::phase() const { return phase_of(board_); }

Phase phase_of(const ElementModel& board) {
  const bool start = board.visible(single(Family::Cmdstart));
  const bool cont = board.visible(single(Family::Cmdcont));
  const bool quit = board.visible(single(Family::Cmdquit));
  const bool newgame = board.visible(single(Family::Cmdnew));
  const bool running = board.countdown_running();
  if (start && !cont && !quit && !newgame && !running) return Phase::idle;
  if (!start && !cont && quit && !newgame && running) return Phase::playing;
  if (!start && cont && quit && !newgame && !running) return Phase::completed;
  if (!start && !cont && !quit && newgame && !running) return Phase::ended;
  return Phase::inconsistent;
}

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::idle: return "Idle";
    case Phase::playing: return "Playing";
    case Phase::completed: return "Completed";
    case Phase::ended: return "Ended";
    default: return "inconsistent";
  }
}

}  // namespace quorvel::screen
