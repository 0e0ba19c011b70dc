// The board of the browser version: the board controller's host in a page, turning the page's
// pointer, keys, buttons and timer into the controller's events. No browser in sight: the page's
// side comes in through PageHost, so the tests run it natively.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board_controller.hpp"
#include "churn_clock.hpp"
#include "countdown.hpp"

namespace quorvel::web {

// What the page does for the board. Parts are numbered as in accessible_text.hpp.
class PageHost {
 public:
  virtual void show_button(Button button, bool visible) = 0;
  virtual void focus_button(Button button) = 0;
  // The keyboard goes to the board, whose active cell is the part given.
  virtual void focus_board(int cursor_part) = 0;
  // Arms the countdown's one timer to fire in `delay_ms`, replacing any armed before.
  virtual void arm_countdown(double delay_ms) = 0;
  virtual void disarm_countdown() = 0;
  // Paints these logical pixels again, through WebBoard::paint.
  virtual void paint(std::span<const screen::PixelRect> regions) = 0;
  // The screen reader's side: the active cell, the live region, and the page's copy of each
  // part's name, visibility and highlight.
  virtual void focus_cell(int part) = 0;
  virtual void speak(std::string_view text) = 0;
  virtual void part_shown(int part, bool shown) = 0;
  virtual void part_renamed(int part, std::string_view name) = 0;
  virtual void part_selected(int part, bool selected) = 0;

 protected:
  ~PageHost() = default;
};

// The colour a board colour code paints on the page, as 0xRRGGBB: the system colours resolve to
// the desktop's default button face and text.
std::uint32_t page_colour(Colour colour);

// The board key of a key by its name as a browser reports it (KeyboardEvent.key: "ArrowLeft",
// "Home", " ", "Enter", "a" or "A", ...); none for a key that is not the board's.
std::optional<screen::BoardKey> board_key_named(std::string_view key);

// The CSS font of a role, drawn `scale` times its size: "italic 900 38px \"Quorvel Black\"".
std::string font_css(screen::FontRole role, double scale);
// The family names the page gives its own fonts, by face.
std::string_view font_family(screen::FontFace face);

class WebBoard final : private screen::BoardHost {
 public:
  using Clock = std::function<double()>;  // milliseconds, monotonic

  // Creates every element and runs the load event; the page is told how the board stands by
  // start(). `now_ms` times the countdown; the churn clock starts now. The host must outlive
  // the board.
  WebBoard(PageHost& host, ChurnClock churn, Clock now_ms);
  WebBoard(const WebBoard&) = delete;
  WebBoard& operator=(const WebBoard&) = delete;

  void start() { controller_.start(); }
  // The pointer went down and came up at a point of the board; `click_count` is the browser's
  // count of quick presses in one place. Returns whether a click reached the game.
  void pointer_down(screen::PixelPoint point, int click_count,
                    screen::PointerKind kind = screen::PointerKind::mouse);
  bool pointer_up(screen::PixelPoint point) { return controller_.pointer_release(point); }
  // A press of a page button, by pointer or access key.
  bool press(Button button) { return controller_.press(button); }
  // A key pressed while the board has the keyboard, by its KeyboardEvent.key name, without Ctrl,
  // Alt or Meta; a key that is not the board's is not handled and goes on to the page.
  bool key(std::string_view name);
  // The countdown's timer fired: every second due by now is delivered, one by one.
  int countdown_fired();

  void paint(std::span<const screen::PixelRect> damage, screen::Painter& painter) const {
    controller_.paint(damage, painter);
  }
  void repaint_all() { controller_.repaint_all(); }

  const screen::BoardController& controller() const { return controller_; }
  const screen::ElementModel& model() const { return controller_.model(); }
  const Game& game() const { return controller_.game(); }
  const screen::BoardCursor& cursor() const { return controller_.cursor(); }
  std::string part_name(int part) const { return controller_.part_name(part); }

 private:
  void show_button(Button button, bool visible) override { host_.show_button(button, visible); }
  void run_countdown(bool running) override;
  void repaint(std::span<const screen::PixelRect> regions) override { host_.paint(regions); }
  void focus_button(Button button) override { host_.focus_button(button); }
  void focus_board() override {
    part_renamed(screen::playable_part(cursor().position()));
    host_.focus_board(screen::playable_part(cursor().position()));
  }
  bool screen_reader_active() const override { return true; }  // a page cannot tell
  // The page's copy of the cell's name is brought up to date before its screen reader reads it.
  void focus_cell(screen::CellRef cell) override {
    part_renamed(screen::playable_part(cell));
    host_.focus_cell(screen::playable_part(cell));
  }
  void speak(std::string_view text) override { host_.speak(text); }
  void part_shown(int part, bool shown) override { host_.part_shown(part, shown); }
  void part_renamed(int part) override { host_.part_renamed(part, controller_.part_name(part)); }
  void cell_selection_changed(screen::CellRef cell) override;
  void arm_next();

  PageHost& host_;
  Clock now_ms_;
  Countdown countdown_;
  screen::BoardController controller_;
};

}  // namespace quorvel::web
