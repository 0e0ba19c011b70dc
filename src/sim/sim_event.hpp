// The player's events as quorvel-sim reads them, one a line, and their delivery to the game.
#pragma once

#include <string>
#include <string_view>

#include "headless_driver.hpp"

namespace quorvel::sim {

enum class EventWord : std::uint8_t { start, cont, quit, newgame, tick, click, bot };

struct SimEvent {
  EventWord word = EventWord::tick;
  Lane lane = Lane::a;  // click only
  int column = 0;       // click only, 0..44
};

// One input line read: a blank or comment line is skipped, a bad one carries the reason.
struct ParsedLine {
  enum class Kind : std::uint8_t { skip, event, error };
  Kind kind = Kind::skip;
  SimEvent event;
  std::string error;  // when kind is error: what is wrong, without the line number
};

ParsedLine parse_line(std::string_view line);

// The event as one canonical line of input: "start", "click b 12".
std::string event_text(const SimEvent& event);

// Delivers the event the way the window would; false when a player could not cause it now.
bool deliver(screen::HeadlessDriver& driver, const SimEvent& event);

}  // namespace quorvel::sim
