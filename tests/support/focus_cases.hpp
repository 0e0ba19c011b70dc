// The focus cases of tests/focus/focus_cases.json, read for the C++ tests: where the keyboard goes
// after each step of a game, the same on the board controller and on the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game.hpp"

namespace quorvel::focus {

enum class Action : std::uint8_t {
  access_key,         // alt+<letter>: the button's access key
  click_button,       // click <button>: the mouse on the button
  complete_by_keys,   // the computer's route typed as lane letters, column `level` down to 0
  complete_by_mouse,  // the computer's route clicked
  time_out,           // every second of the level falls due
  play_to_last_level, // a game started, every level below 44 completed and continued
};

struct Step {
  Action action = Action::access_key;
  Button button = Button::start;  // for access_key and click_button
  char letter = 0;                // for access_key: the button's access key
  std::string focus;              // a button's control name ("Cmdcont"), or "board"
  std::string text;               // the step as the table writes it
};

struct Case {
  std::string what;
  std::vector<std::string> front_ends;  // empty: every front end
  std::vector<Step> steps;

  bool runs_on(std::string_view front_end) const;
};

struct Table {
  std::string start;  // where the keyboard is on a board just shown
  std::vector<Case> cases;
};

// The table; a step it cannot read fails the test that reads it, with the step named.
const Table& table();

// The button a focus names, or none for the board.
std::optional<Button> focus_button(std::string_view focus);

}  // namespace quorvel::focus
