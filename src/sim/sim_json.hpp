// The JSON that quorvel-sim prints after every event: the game state and every board element.
#pragma once

#include <string>
#include <string_view>

#include "element_model.hpp"
#include "state.hpp"

namespace quorvel::sim {

// Appends text as a JSON string, quotes included.
void append_json_string(std::string& out, std::string_view text);

// Appends a target or total: an integer while it is one and exact in a double, else %.17g.
void append_json_number(std::string& out, WideNumber value);

// Appends {"level": ..., "clicked": [...]}: every field of the state by its name.
void append_state_json(std::string& out, const GameState& state);

// Appends {"Lblnumba": [...], ..., "Cmdnew": {...}}: every element with the properties it has.
void append_elements_json(std::string& out, const screen::ElementModel& board);

struct EventReport {
  int line = 0;
  std::string_view event;
  bool delivered = false;
};

// Appends the whole report line of one event, newline included.
void append_report_line(std::string& out, const EventReport& report, const GameState& state,
                        const screen::ElementModel& board);

}  // namespace quorvel::sim
