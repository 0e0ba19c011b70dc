// The page's module: its one board, made by quorvel_create, for the exports of the test build
// (page_hooks.cpp) to read.
#pragma once

#include <functional>

#include "web_board.hpp"

namespace quorvel::web {

const WebBoard& page_board();
// Runs after every event the page hands in: the test build checks the board there.
void after_page_events(std::function<void(const WebBoard&)> check);

}  // namespace quorvel::web
