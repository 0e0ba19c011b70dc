// Delivering a player's events to the game the way the window does.
#include "headless_driver.hpp"

#include <utility>

namespace quorvel::screen {

HeadlessDriver::HeadlessDriver(ChurnClock churn, MonotonicClock now_ms)
    : controller_(host_, FrontEnd::window, std::move(churn), std::move(now_ms)) {
  controller_.start();
}

bool HeadlessDriver::bot_complete_level() {
  if (phase() != Phase::playing || paused()) return false;
  const GameState& s = state();
  for (int column = s.level; column >= 0; --column) click(s.route[static_cast<std::size_t>(column)], column);
  return true;
}

}  // namespace quorvel::screen
