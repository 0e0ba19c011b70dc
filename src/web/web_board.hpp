// The board of the browser version: the element model, the game and its gate, what the page has
// to repaint, and the mouse, buttons and countdown of the page turned into the game's events.
// No browser in sight: the page's side comes in through PageHost, so the tests run it natively.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board_cursor.hpp"
#include "board_scene.hpp"
#include "accessible_text.hpp"
#include "cell_pointer.hpp"
#include "churn_clock.hpp"
#include "countdown.hpp"
#include "element_model.hpp"
#include "game.hpp"
#include "painter.hpp"
#include "player_gate.hpp"

namespace quorvel::web {

// What the page does for the board.
class PageHost {
 public:
  // Shows or hides the page's button of a board button.
  virtual void show_button(Button button, bool visible) = 0;
  // Arms the countdown's one timer to fire in `delay_ms`, replacing any armed before.
  virtual void arm_countdown(double delay_ms) = 0;
  virtual void disarm_countdown() = 0;
  // Tells screen readers a message that has just come up on the board.
  virtual void announce(std::string_view text) = 0;

 protected:
  ~PageHost() = default;
};

// The colour a board colour code paints on the page, as 0xRRGGBB: the system colours resolve to
// the desktop's default button face and text.
std::uint32_t page_colour(Colour colour);

class WebBoard final : private screen::ElementObserver {
 public:
  using Clock = std::function<double()>;  // milliseconds, monotonic

  // Creates every element and runs the load event. `now_ms` times the countdown; the churn
  // clock starts now. The host must outlive the board.
  WebBoard(PageHost& host, ChurnClock churn, Clock now_ms);
  ~WebBoard();
  WebBoard(const WebBoard&) = delete;
  WebBoard& operator=(const WebBoard&) = delete;

  // The left mouse button went down at a point of the board; `click_count` is the browser's
  // count of quick presses in one place (2 for the second press of a double click).
  void pointer_down(screen::PixelPoint point, int click_count,
                    screen::PointerKind kind = screen::PointerKind::mouse);
  // The left button came up; a press and release on the same playable cell is one click.
  // Returns whether a click reached the game.
  bool pointer_up(screen::PixelPoint point);
  // A press of a page button, by mouse or access key; a level it starts puts the keyboard's
  // cursor, hidden, where a route begins.
  screen::PressOutcome press(Button button);
  // A key pressed while the board has the keyboard, by its KeyboardEvent.key name, without Ctrl,
  // Alt or Meta; a key that is not the board's is not handled and goes on to the page.
  screen::KeyOutcome key(std::string_view name);
  // The countdown's timer fired: every second due by now is delivered, one by one.
  int countdown_fired();

  // Everything that changed since the last call, to repaint; empty when nothing did.
  std::vector<screen::PixelRect> take_damage();
  // Makes the next frame paint the whole board, as after a change of the pixel ratio.
  void damage_all() { damage_.assign(1, screen::kWindowRect); }
  void paint(std::span<const screen::PixelRect> damage, screen::Painter& painter) const {
    scene_.paint(damage, painter, {cursor_.framed()});
  }

  const screen::ElementModel& model() const { return model_; }
  const screen::BoardScene& scene() const { return scene_; }
  const Game& game() const { return game_; }
  screen::PlayerGate& gate() { return gate_; }
  const screen::BoardCursor& cursor() const { return cursor_; }
  // What a screen reader says of a cell: its name, and for the cursor's cell what the last key
  // did there (the total after a click, the status after the status key).
  std::string cell_name(screen::CellRef cell) const;

 private:
  void element_changed(ElementId element) override;
  void countdown_changed(bool running) override;
  void arm_next();
  // Repaints where the cursor's frame was and where it is now.
  void frame_moved(std::optional<screen::CellRef> before);

  PageHost& host_;
  Clock now_ms_;
  screen::ElementModel model_;
  Game game_;
  screen::PlayerGate gate_{model_, game_};
  screen::BoardScene scene_{model_};
  screen::BoardCursor cursor_{gate_};
  screen::CellPointer pointer_{scene_, gate_};
  Countdown countdown_;
  std::vector<screen::PixelRect> damage_;
  bool handling_key_ = false;
  std::string message_;  // a message that came up while a key was handled, told with its click
  screen::CursorNote note_;  // what the last key did, told with the cursor's cell
  bool level_completed_shown_ = false;
  bool game_over_shown_ = false;
};

}  // namespace quorvel::web
