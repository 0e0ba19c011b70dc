// The live board behind every front end: it owns the elements, the game and what a player can
// do to them, and tells its front end what to repaint, show, focus and have a screen reader say.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_text.hpp"
#include "board_cursor.hpp"
#include "board_scene.hpp"
#include "cell_pointer.hpp"
#include "churn_clock.hpp"
#include "element_model.hpp"
#include "game.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

// Phases of the game, as the visible buttons and the countdown tell them.
enum class Phase : std::uint8_t { idle, playing, completed, ended, inconsistent };
Phase phase_of(const ElementModel& board);
const char* phase_name(Phase phase);

// What a front end does for the board. The controller decides; the host carries it out.
class BoardHost {
 public:
  // Shows or hides the toolkit's button of a board button.
  virtual void show_button(Button button, bool visible) = 0;
  // Starts or stops the once-a-second countdown; each second that falls due while it runs goes
  // to BoardController::countdown_second.
  virtual void run_countdown(bool running) = 0;
  // These logical pixels must be painted again, by BoardController::paint.
  virtual void repaint(std::span<const PixelRect> regions) = 0;
  // The keyboard goes to a button, or to the board (whose focused part is the cursor's cell).
  virtual void focus_button(Button button) = 0;
  virtual void focus_board() = 0;

  // Whether a screen reader may be listening: without one the controller tells none of the rest.
  virtual bool screen_reader_active() const = 0;
  // A screen reader's focus moves to the cell under the cursor, and it speaks the cell's name.
  virtual void focus_cell(CellRef cell) = 0;
  // A screen reader is to say this text now, wherever the focus is; an empty text takes back
  // what was said before, so that nothing stale is left to be read.
  virtual void speak(std::string_view text) = 0;
  // A part (see accessible_text.hpp) came into view or went out of it, or its name changed.
  virtual void part_shown(int part, bool shown) = 0;
  virtual void part_renamed(int part) = 0;
  // A playable cell was highlighted or lost its highlight.
  virtual void cell_selection_changed(CellRef cell) = 0;

 protected:
  ~BoardHost() = default;
};

// A host that carries out nothing: the board of the command-line player, the tests and the
// benchmarks.
class NullHost final : public BoardHost {
 public:
  void show_button(Button, bool) override {}
  void run_countdown(bool) override {}
  void repaint(std::span<const PixelRect>) override {}
  void focus_button(Button) override {}
  void focus_board() override {}
  bool screen_reader_active() const override { return false; }
  void focus_cell(CellRef) override {}
  void speak(std::string_view) override {}
  void part_shown(int, bool) override {}
  void part_renamed(int) override {}
  void cell_selection_changed(CellRef) override {}
};

class BoardController final : private ElementObserver {
 public:
  // Creates every element as the window is created and runs the load event; the churn clock
  // starts now. The host is told nothing until start(); it must outlive the controller.
  BoardController(BoardHost& host, ChurnClock churn);
  ~BoardController();
  BoardController(const BoardController&) = delete;
  BoardController& operator=(const BoardController&) = delete;

  // Tells the host how the board stands once its front end is built: the buttons, the focus on
  // "&Start", and the whole board to paint.
  void start();

  // What a player does. The left button or a finger went down at a logical point (press_count
  // 2 for the second press of a double click) and came up again: a press and release on the
  // same playable cell is one click. Returns whether a click reached the game.
  void pointer_press(PixelPoint point, int press_count = 1, PointerKind kind = PointerKind::mouse);
  bool pointer_release(PixelPoint point);
  // A button pressed, by pointer or access key; returns whether it reached the game.
  bool press(Button button);
  // A key on the board; returns whether the key is the board's (otherwise the front end passes
  // it on, as Tab).
  bool key(BoardKey key);
  // A screen reader's press action on a playable cell: the click that Space gives there.
  void screen_reader_click(CellRef cell);
  // A countdown second fell due; returns whether it counted (a stopped countdown counts none).
  bool countdown_second();
  // A click on a cell as the mouse gives it, without a pointer: the command-line player's.
  bool click(Lane lane, int column);

  // Paints the damaged logical pixels, the cursor's frame included.
  void paint(std::span<const PixelRect> damage, Painter& painter) const;
  // Everything must be painted again, as after a change of the pixel ratio.
  void repaint_all();

  // What a screen reader reads of a part now: a playable cell's name carries, at the cursor,
  // what the last key did there (the total after a click, the status after the status key).
  std::string part_name(int part) const;

  const ElementModel& model() const { return model_; }
  const Game& game() const { return game_; }
  Game& game() { return game_; }
  const GameState& state() const { return game_.state(); }
  PlayerGate& gate() { return gate_; }
  const BoardScene& scene() const { return scene_; }
  const BoardCursor& cursor() const { return cursor_; }
  Phase phase() const { return phase_of(model_); }

 private:
  struct Event {
    Phase phase_before;
    CellRef cursor_before;
    bool key;  // a key or a screen reader's press: the cursor's cell is told by its report
  };

  void element_changed(ElementId element, ElementChange change) override;
  void countdown_changed(bool running) override;
  Event begin_event(bool key = false);
  void end_event(const Event& event);
  const KeyOutcome& end_cursor_event(const Event& event, const KeyOutcome& outcome);
  bool end_click_event(const Event& event, std::optional<CellRef> clicked);
  void move_focus(const Event& event);
  void follow_cursor();
  void flush_damage();
  void note_part_change(ElementId element, ElementChange change);
  void tell_parts(std::optional<int> told_by_key);
  void tell_click(CellRef cell);
  void tell_key(const KeyOutcome& outcome);
  void tell_press(Button button, const PressOutcome& outcome);

  BoardHost& host_;
  ElementModel model_;
  Game game_;
  PlayerGate gate_{model_, game_};
  BoardScene scene_{model_};
  BoardCursor cursor_{gate_};
  CellPointer pointer_{scene_, gate_};
  CursorNote note_;
  std::optional<CellRef> frame_;           // where the cursor's frame is drawn
  std::vector<PixelRect> damage_;          // what to repaint at the end of the event
  std::vector<PixelRect> painting_;        // the damage the host is repainting now
  std::vector<int> changed_parts_;         // parts changed in this event, in the order they did
  std::vector<std::uint8_t> part_flags_;   // by part: what changed of it in this event
  std::string messages_;                   // the messages that came up in this event, joined
  bool in_event_ = false;                  // a player's event is being handled
  bool telling_ = false;                   // a screen reader listens in this event
};

}  // namespace quorvel::screen
