// The page's module: its one board, made by quorvel_create on the clocks of its build, for the
// exports of the test build (tests/web/page_hooks.cpp) to read.
#pragma once

#include <string>
#include <string_view>

#include "churn_clock.hpp"
#include "countdown.hpp"
#include "web_board.hpp"

namespace quorvel::web {

// The clocks the board runs on: the product's count real time (page_clocks.cpp); the test
// build's may stop the churn and let a test move the countdown's time on.
struct PageClocks {
  ChurnClock churn;
  screen::MonotonicClock now_ms;
};
PageClocks page_clocks();

const WebBoard& page_board();
// A text handed to the page's script, kept until the next one: the script copies it at once.
const char* page_text(std::string text);
// The text the page's script last wrote into the module's room, `length` bytes of it.
std::string_view page_room_text(int length);

}  // namespace quorvel::web
