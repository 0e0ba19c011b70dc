// The game's window: the board controller's host on the desktop, with the four buttons, the
// countdown timer and the board view.
#pragma once

#include <QMargins>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>

#include "board_controller.hpp"
#include "board_view.hpp"
#include "churn_clock.hpp"

namespace quorvel::qt {

class Frmmm final : public QWidget, private screen::BoardHost, private screen::ScreenReaderHost {
 public:
  // Creates every element in its initial state and runs the load event, at the board's own size;
  // the window is shown by the caller. The churn clock starts with the window, and `now_ms`
  // times the countdown's seconds.
  explicit Frmmm(ChurnClock churn = ChurnClock::steady(), screen::MonotonicClock now_ms = screen::steady_clock_ms(),
                 QWidget* parent = nullptr);
  ~Frmmm() override;
  Frmmm(const Frmmm&) = delete;
  Frmmm& operator=(const Frmmm&) = delete;

  const screen::ElementModel& model() const { return controller_.model(); }
  screen::BoardController& controller() { return controller_; }
  const Game& game() const { return controller_.game(); }
  BoardView& board_view() { return *view_; }
  const BoardView& board_view() const { return *view_; }
  QPushButton& button(Button which) { return *buttons_[static_cast<std::size_t>(which)]; }
  const QPushButton& button(Button which) const { return *buttons_[static_cast<std::size_t>(which)]; }
  // Tmr2, the countdown's timer, armed for the next second while the model says the countdown
  // runs; the board controller says when that second falls due.
  const QTimer& countdown_timer() const { return tmr2_; }
  // The board's own size, unless the screen has less room than that: then the largest scale
  // that fits, and a minimum no larger. Nothing of an earlier run is kept, so every start opens
  // as the first.
  void size_for_screen();
  // What a window manager's frame is assumed to take of the screen's room at most.
  static constexpr QMargins kFrameAllowance{4, 32, 4, 4};
  // F11 puts the window in full screen and takes it out again, to the size it had before.
  void toggle_full_screen();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  // P and Pause, wherever the keyboard is in the window: neither a button nor the board takes
  // them, so they come here; so does a hidden button's access key.
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void show_button(Button button, bool visible) override { this->button(button).setVisible(visible); }
  void arm_countdown(double delay_ms) override;
  void disarm_countdown() override { tmr2_.stop(); }
  // A desktop keeps its screen on by its own settings, whatever the game's clock does.
  void clock_running(bool) override {}
  void repaint(std::span<const screen::PixelRect> regions) override;
  void focus_button(Button button) override;
  void focus_board() override;
  screen::ScreenReaderHost* screen_reader() override;
  // Qt asks the parts for their names when it reads them, so the names that come are not kept.
  void focus_cell(int part, std::string_view name) override;
  void speak(std::string_view text) override;
  void part_shown(int part, bool shown) override;
  void part_renamed(int part, std::string_view name) override;
  void part_selected(int part, bool selected) override;
  void create_buttons();
  void show_placed_buttons();
  // The board fitted to the window's size and pixel ratio, and the buttons placed on it.
  void fit_board();
  // The window went out of the player's sight: a level played pauses.
  void away_from_player();
  // The board and the buttons follow the palette's colours.
  void follow_palette();
  bool press_hidden_button(QKeyEvent& event);

  screen::BoardController controller_;
  QTimer tmr2_;
  BoardView* view_ = nullptr;
  std::array<QPushButton*, 4> buttons_{};
  int button_font_pixels_ = 0;  // the buttons' font size at the board's scale
  QShortcut* leave_full_screen_ = nullptr;  // Escape, only while in full screen
  bool was_active_ = false;  // the window had been the active window since it last lost that
};

}  // namespace quorvel::qt
