// A front end that records everything the board controller tells it, for tests of the
// controller's decisions: repaints, buttons, the countdown, the focus and the screen reader.
#pragma once

#include <string>
#include <vector>

#include "board_controller.hpp"

namespace quorvel::screen::testing {

class RecordingHost final : public BoardHost {
 public:
  // One thing the controller told, as text: "speak column 0, lane b, 7", "focus button cont", ...
  std::vector<std::string> told;
  std::vector<PixelRect> repainted;
  std::vector<std::string> spoken;
  bool listening = true;  // whether a screen reader is said to be active

  void show_button(Button button, bool visible) override {
    told.push_back(std::string(visible ? "show " : "hide ") + name(button));
  }
  void run_countdown(bool running) override { told.push_back(running ? "countdown on" : "countdown off"); }
  void repaint(std::span<const PixelRect> regions) override {
    repainted.insert(repainted.end(), regions.begin(), regions.end());
  }
  void focus_button(Button button) override { told.push_back(std::string("focus button ") + name(button)); }
  void focus_board() override { told.push_back("focus board"); }
  bool screen_reader_active() const override { return listening; }
  void focus_cell(CellRef cell) override {
    told.push_back("focus cell " + std::string(1, lane_letter(cell.lane)) + std::to_string(cell.column));
  }
  void speak(std::string_view text) override {
    spoken.emplace_back(text);
    told.push_back("speak " + std::string(text));
  }
  void part_shown(int part, bool shown) override {
    told.push_back((shown ? "part shown " : "part hidden ") + std::to_string(part));
  }
  void part_renamed(int part) override { told.push_back("part renamed " + std::to_string(part)); }
  void cell_selection_changed(CellRef cell) override {
    told.push_back("selection " + std::string(1, lane_letter(cell.lane)) + std::to_string(cell.column));
  }

  // What was told that starts with `prefix`, in order.
  std::vector<std::string> starting(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : told) {
      if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
  }
  void clear() {
    told.clear();
    repainted.clear();
    spoken.clear();
  }

  static const char* name(Button button) {
    switch (button) {
      case Button::start: return "start";
      case Button::cont: return "cont";
      case Button::quit: return "quit";
      case Button::newgame: break;
    }
    return "newgame";
  }
};

// A controller on a frozen churn clock with a recording front end, started.
struct RecordedBoard {
  RecordingHost host;
  BoardController controller{host, ChurnClock::frozen()};
  RecordedBoard() {
    controller.start();
    host.clear();
  }
  const GameState& state() const { return controller.state(); }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
  const ElementModel& board() const { return controller.model(); }
};

}  // namespace quorvel::screen::testing
