// A front end that records everything the board controller tells it, for tests of the
// controller's decisions: repaints, buttons, the countdown, the focus and the screen reader.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board_controller.hpp"

namespace quorvel::screen::testing {

class RecordingHost final : public BoardHost, public ScreenReaderHost {
 public:
  // One thing the controller told, as text: "speak column 0, lane b, 7", "focus button cont", ...
  std::vector<std::string> told;
  std::vector<PixelRect> repainted;
  std::vector<std::string> spoken;
  std::vector<std::pair<int, std::string>> names;  // each name that came with a focus or a rename
  double armed = -1;      // the delay the countdown's timer was last armed with; -1 when disarmed
  std::vector<bool> clock;  // each clock_running, in order
  bool listening = true;  // whether a screen reader is said to be active

  void show_button(Button button, bool visible) override {
    told.push_back(std::string(visible ? "show " : "hide ") + name(button));
  }
  void arm_countdown(double delay_ms) override {
    armed = delay_ms;
    told.push_back("countdown armed");
  }
  void disarm_countdown() override {
    armed = -1;
    told.push_back("countdown off");
  }
  void clock_running(bool running) override { clock.push_back(running); }
  void repaint(std::span<const PixelRect> regions) override {
    repainted.insert(repainted.end(), regions.begin(), regions.end());
  }
  void focus_button(Button button) override { told.push_back(std::string("focus button ") + name(button)); }
  void focus_board() override { told.push_back("focus board"); }
  ScreenReaderHost* screen_reader() override { return listening ? this : nullptr; }
  void focus_cell(int part, std::string_view name) override {
    const CellRef cell = cell_of_part(part);
    names.emplace_back(part, name);
    told.push_back("focus cell " + std::string(1, lane_letter(cell.lane)) + std::to_string(cell.column));
  }
  void speak(std::string_view text) override {
    spoken.emplace_back(text);
    told.push_back("speak " + std::string(text));
  }
  void part_shown(int part, bool shown) override {
    told.push_back((shown ? "part shown " : "part hidden ") + std::to_string(part));
  }
  void part_renamed(int part, std::string_view name) override {
    names.emplace_back(part, name);
    told.push_back("part renamed " + std::to_string(part));
  }
  void part_selected(int part, bool selected) override {
    const CellRef cell = cell_of_part(part);
    told.push_back(std::string(selected ? "selected " : "unselected ") + lane_letter(cell.lane) + std::to_string(cell.column));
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
    names.clear();
    clock.clear();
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

// A controller on a frozen churn clock and a hand-moved countdown clock, with a recording front
// end, started.
struct RecordedBoard {
  RecordingHost host;
  double now_ms = 0;
  BoardController controller{host, FrontEnd::window, ChurnClock::frozen(), [this] { return now_ms; }};
  RecordedBoard() {
    controller.start();
    host.clear();
  }
  const GameState& state() const { return controller.state(); }
  Lane route(int column) const { return state().route[static_cast<std::size_t>(column)]; }
  const ElementModel& board() const { return controller.model(); }
};

}  // namespace quorvel::screen::testing
