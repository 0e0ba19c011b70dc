// The board of the browser version: the board controller's host in a page. What the controller
// decides goes to the page's script, one call a decision (web_board.cpp); the page's pointer,
// keys, buttons and timer come in through the controller itself.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "board_controller.hpp"
#include "churn_clock.hpp"
#include "countdown.hpp"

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

class WebBoard final {
 public:
  // Creates every element and runs the load event; the page is told how the board stands by
  // start(). `now_ms` times the countdown; the churn clock starts now.
  explicit WebBoard(ChurnClock churn, screen::MonotonicClock now_ms = screen::steady_clock_ms());
  ~WebBoard();
  WebBoard(const WebBoard&) = delete;
  WebBoard& operator=(const WebBoard&) = delete;

  void start() { controller_.start(); }
  // A key pressed while the board has the keyboard, by its KeyboardEvent.key name, without Ctrl,
  // Alt or Meta; a key that is not the board's is not handled and goes on to the page.
  bool key(std::string_view name);

  screen::BoardController& controller() { return controller_; }
  const screen::BoardController& controller() const { return controller_; }

 private:
  // The controller's host and screen reader on the page: each decision one call of the page's
  // script (web_board.cpp).
  class PageHost;

  std::unique_ptr<PageHost> host_;
  screen::BoardController controller_;
};

}  // namespace quorvel::web
