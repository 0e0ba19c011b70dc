// The JSON that quorvel-sim prints after every event: the game state and every board element.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "element_model.hpp"
#include "state.hpp"

namespace quorvel::sim {

// Keeps the keys in the order they are added, so each line reads like the state it describes.
using Json = nlohmann::ordered_json;

// A target or total: an integer while it is a whole number exact in a double, else a double.
Json number_json(WideNumber value);

// {"level": ..., "clicked": [...]}: every field of the state by its name.
Json state_json(const GameState& state);

// {"Lblnumba": [...], ..., "Cmdnew": {...}}: every element with the properties it has.
Json elements_json(const screen::ElementModel& board);

// A value on one line, as nlohmann's dump() writes it compactly; invalid UTF-8 in a string
// becomes U+FFFD rather than an exception.
std::string json_line(const Json& value);

struct EventReport {
  int line = 0;
  std::string_view event;
  bool delivered = false;
};

// Appends the whole report line of one event, newline included.
void append_report_line(std::string& out, const EventReport& report, const GameState& state,
                        const screen::ElementModel& board);

}  // namespace quorvel::sim
