// The live board behind every front end: it owns the elements, the game and what a player can
// do to them, and tells its front end what to repaint, show, focus and have a screen reader say.
#pragma once

#include <array>
#include <cstdint>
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
#include "countdown.hpp"
#include "game.hpp"
#include "narrator.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

// What a front end does for the board. The controller decides; the host carries it out.
class BoardHost {
 public:
  // Shows or hides the toolkit's button of a board button.
  virtual void show_button(Button button, bool visible) = 0;
  // Arms the countdown's one timer to fire once, `delay_ms` from now, replacing any armed
  // before; when it fires, the front end calls BoardController::countdown_fired.
  virtual void arm_countdown(double delay_ms) = 0;
  virtual void disarm_countdown() = 0;
  // The level's clock runs (a level is played and not paused) or stands (paused, completed,
  // over, between games): told at every change. A page keeps the screen awake while it runs.
  virtual void clock_running(bool running) = 0;
  // These logical pixels must be painted again, by BoardController::paint.
  virtual void repaint(std::span<const PixelRect> regions) = 0;
  // The keyboard goes to a button, or to the board (whose focused part is the cursor's cell).
  virtual void focus_button(Button button) = 0;
  virtual void focus_board() = 0;
  // Who tells a screen reader what happens, asked at every event; null while nobody listens.
  virtual ScreenReaderHost* screen_reader() = 0;

 protected:
  ~BoardHost() = default;
};

// A host that carries out nothing: the board of the command-line player, the tests and the
// benchmarks.
class NullHost final : public BoardHost {
 public:
  void show_button(Button, bool) override {}
  void arm_countdown(double) override {}
  void disarm_countdown() override {}
  void clock_running(bool) override {}
  void repaint(std::span<const PixelRect>) override {}
  void focus_button(Button) override {}
  void focus_board() override {}
  ScreenReaderHost* screen_reader() override { return nullptr; }
};

class BoardController final : private ElementObserver {
 public:
  // Creates every element as the window is created and runs the load event, for the board that
  // `front_end` shows; the churn clock starts now, and `now_ms` times the countdown. The host is
  // told nothing until start(); it must outlive the controller.
  BoardController(BoardHost& host, FrontEnd front_end, ChurnClock churn, MonotonicClock now_ms = steady_clock_ms());
  ~BoardController();
  BoardController(const BoardController&) = delete;
  BoardController& operator=(const BoardController&) = delete;

  // Tells the host how the board stands once its front end is built: the buttons, the focus on
  // "&Start", and the whole board to paint.
  void start();

  // What a player does. The left button or a finger went down at a logical point, at a time in
  // milliseconds (of any clock the host keeps, the same for every press), and came up again: a
  // press and release on the same playable cell is one click, and the second press of a double
  // press on that cell is none. A cancelled press (a scroll or a pinch took the finger) clicks
  // nothing. The release returns whether a click reached the game.
  void pointer_press(PixelPoint point, PointerKind kind, double time_ms);
  bool pointer_release(PixelPoint point);
  void pointer_cancel() { pointer_.cancel(); }
  // How close two presses come to make a double press: the host's double-click time.
  void set_double_press_interval(double ms) { pointer_.set_double_press_interval(ms); }
  // A button pressed, by pointer or access key; returns whether it reached the game.
  bool press(Button button);
  // A key on the board; returns whether the key is the board's (otherwise the front end passes
  // it on, as Tab).
  bool key(BoardKey key);
  // A screen reader's press action on a playable cell: the click that Space gives there.
  void screen_reader_click(CellRef cell);
  // The countdown's timer fired: every second due by now since the countdown started is
  // counted, one by one, and the timer armed for the next. Returns the seconds counted.
  int countdown_fired();
  // One second of the countdown, whatever the clock says: the command-line player's and the
  // tests'. Returns whether it counted (a stopped countdown counts none).
  bool countdown_second();
  // A click on a cell as the mouse gives it, without a pointer: the command-line player's.
  bool click(Lane lane, int column);
  // P or the Pause key, anywhere in the window or page: while a level is played it pauses the
  // level, or goes on from a pause, and returns true; in every other phase it does nothing and
  // returns false, and the key goes on to the toolkit. While paused, Enter or Space on the board
  // and a click or tap on it go on too; the other board keys only say the pause again but T,
  // which still tells the status, and the buttons still work ("&Quit" ends the game and the pause with it).
  bool pause_key();
  // The window or page went out of the player's sight (minimised, hidden, another window
  // active): a level being played pauses, with a notice of its own. Nothing goes on by itself.
  void player_away();
  bool paused() const { return pause_ != Pause::none; }
  // The pause came from player_away(), not from the player's key.
  bool paused_while_away() const { return pause_ == Pause::away; }

  // The keyboard came to the board or left it (Tab, a click on a button), as the front end saw
  // it; the controller's own moves of the keyboard are counted already.
  void keyboard_on_board(bool has_keyboard);

  // Paints the damaged logical pixels, the cursor's frame included.
  void paint(std::span<const PixelRect> damage, Painter& painter) const;
  // Everything must be painted again, as after a change of the pixel ratio.
  void repaint_all();
  // The system colours the front end resolves the board's codes to, as they are now; a change
  // (the desktop's or the browser's scheme switched) repaints the whole board in the new ones.
  // Before start() they are only kept, and the first frame is painted in them.
  void set_system_colours(const SystemColours& colours);
  const SystemColours& system_colours() const { return colours_; }

  // What a screen reader reads of a part now, and the cell its focus is on while the board has
  // the keyboard (see Narrator).
  std::string part_name(int part) const { return narrator_.part_name(part); }
  bool part_shown(int part) const { return narrator_.part_shown(part); }
  std::optional<CellRef> screen_reader_cell() const { return narrator_.focused_cell(); }

  const ElementModel& model() const { return model_; }
  const Game& game() const { return game_; }
  const GameState& state() const { return game_.state(); }
  const BoardScene& scene() const { return scene_; }
  const BoardCursor& cursor() const { return cursor_; }
  // Where the game's flow stands, as the game keeps it.
  GameFlow flow() const { return game_.flow(); }
  Phase phase() const { return game_.flow().phase; }

 private:
  enum class Pause : std::uint8_t { none, player, away };

  struct Event {
    Phase phase_before;
    bool key;  // a key or a screen reader's press: the cursor's cell is told by its report
  };

  void element_changed(ElementId element, ElementChange change) override;
  void countdown_changed(bool running) override;
  Event begin_event(bool key = false);
  void end_event(const Event& event);
  const KeyOutcome& end_cursor_event(const Event& event, const KeyOutcome& outcome);
  bool end_click_event(const Event& event, std::optional<CellRef> clicked);
  void move_focus(const Event& event);
  void pass_keyboard_on(const Event& event);
  void show_button(Button which, bool visible);
  void hide_left_buttons();
  void follow_cursor();
  void flush_damage();
  void arm_countdown();
  int count_due_seconds();
  bool count_second(bool caught_up);
  void pause_level(Pause kind);
  void go_on();
  void end_pause();
  void show_cover();
  Cover cover() const;

  BoardHost& host_;
  MonotonicClock now_ms_;
  ElementModel model_;
  Game game_;
  PlayerGate gate_{model_, game_};
  BoardScene scene_;
  BoardCursor cursor_{gate_};
  CellPointer pointer_{scene_, gate_};
  Narrator narrator_{model_, game_, cursor_};
  Countdown countdown_;
  std::optional<CellRef> frame_;           // where the cursor's frame is drawn
  SystemColours colours_;                  // what the front end's system colours are now
  bool started_ = false;                   // the host has been told how the board stands
  std::vector<PixelRect> damage_;          // what to repaint at the end of the event
  std::vector<PixelRect> painting_;        // the damage the host is repainting now
  Pause pause_ = Pause::none;
  bool press_while_paused_ = false;        // a pointer went down on the covered board
  bool in_event_ = false;                  // a player's event is being handled
  bool board_has_keyboard_ = false;        // the cursor's frame is drawn only then
  std::array<bool, kAllButtons.size()> hiding_{};  // hidden by this event once the focus moved
};

}  // namespace quorvel::screen
