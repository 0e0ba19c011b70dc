// Prints what the churn draws on a hand-set clock: churn_draws < steps, where each input line
// moves the clock on by that many microseconds and then presses the button shown at the
// start place (Start, Continue after a level, or New game and Start after the end), printing
// the target, the route and the operators that the press drew. The same steps must give the
// same lines natively and in WebAssembly.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "headless_driver.hpp"

int main() {
  using namespace quorvel;
  std::chrono::nanoseconds now{0};
  screen::HeadlessDriver driver(ChurnClock([&now] { return now; }));
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    now += std::chrono::microseconds(std::stoll(line));
    if (!driver.press(Button::start) && !driver.press(Button::cont)) {
      driver.press(Button::newgame);
      driver.press(Button::start);
    }
    const GameState& state = driver.state();
    std::printf("level %d target %s route ", state.level, std::string(driver.board().caption(single(Family::Lbltavoite2))).c_str());
    for (int column = 0; column <= state.level; ++column) std::putchar(lane_letter(state.route[static_cast<std::size_t>(column)]));
    std::printf(" ops ");
    for (int gap = 0; gap < state.level; ++gap) std::printf("%d", static_cast<int>(state.oper[static_cast<std::size_t>(gap)]));
    std::printf("\n");
    driver.bot_complete_level();
  }
  return 0;
}
