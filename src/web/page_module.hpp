// The page's module: its one board, made by quorvel_create, for the exports of the test build
// (page_hooks.cpp) to read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "web_board.hpp"

namespace quorvel::web {

const WebBoard& page_board();
// A text handed to the page's script, kept until the next one: the script copies it at once.
const char* page_text(std::string text);
// The text the page's script last wrote into the module's room, `length` bytes of it.
std::string_view page_room_text(int length);
// Runs after every event the page hands in: the test build checks the board there.
void after_page_events(std::function<void(const WebBoard&)> check);

}  // namespace quorvel::web
