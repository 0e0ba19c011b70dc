// The board of the browser version: the board controller's host in a page. What the controller
// decides goes to the page's script through the calls of page_bridge.hpp, one a decision; the
// page's pointer, keys, buttons and timer come in through the controller itself.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "board_controller.hpp"
#include "churn_clock.hpp"
#include "countdown.hpp"
#include "page_drawing.hpp"

namespace quorvel::web {

// The board key of a key by its name as a browser reports it (KeyboardEvent.key: "ArrowLeft",
// "Home", " ", "Enter", "a" or "A", ...); none for a key that is not the board's.
std::optional<screen::BoardKey> board_key_named(std::string_view key);

// The room the page's script writes a text into for the module's call that reads it (a key's
// name, a test's element name): the script passes the text's length in bytes; a length past the
// room's end reads the whole room, a negative one nothing.
class TextRoom {
 public:
  static constexpr int kSize = 64;
  char* data() { return bytes_; }
  std::string_view text(int length) const;

 private:
  char bytes_[kSize] = {};
};

class WebBoard final : private screen::BoardHost, private screen::ScreenReaderHost {
 public:
  // Creates every element and runs the load event; the page is told how the board stands by
  // start(). `now_ms` times the countdown; the churn clock starts now.
  explicit WebBoard(ChurnClock churn, screen::MonotonicClock now_ms = screen::steady_clock_ms());
  WebBoard(const WebBoard&) = delete;
  WebBoard& operator=(const WebBoard&) = delete;

  void start() { controller_.start(); }
  // A key pressed while the board has the keyboard, by its KeyboardEvent.key name, without Ctrl,
  // Alt or Meta; a key that is not the board's is not handled and goes on to the page.
  bool key(std::string_view name);

  screen::BoardController& controller() { return controller_; }
  const screen::BoardController& controller() const { return controller_; }

 private:
  void show_button(Button button, bool visible) override;
  void arm_countdown(double delay_ms) override;
  void disarm_countdown() override;
  void repaint(std::span<const screen::PixelRect> regions) override;
  void focus_button(Button button) override;
  void focus_board() override;
  // A page cannot tell whether a screen reader listens, so it is always told.
  screen::ScreenReaderHost* screen_reader() override { return this; }
  void focus_cell(int part, std::string_view name) override;
  void speak(std::string_view text) override;
  void part_shown(int part, bool shown) override;
  void part_renamed(int part, std::string_view name) override;
  void part_selected(int part, bool selected) override;

  screen::BoardController controller_;
  PageDrawing drawing_;  // the last repaint's, its room kept for the next
};

}  // namespace quorvel::web
