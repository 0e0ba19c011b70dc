// The board on screen: paints the controller's drawing list and hands it the mouse and the keys.
#pragma once

#include <QTouchEvent>
#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board_controller.hpp"
#include "fit.hpp"
#include "pixels_qt.hpp"
#include "qt_painter.hpp"

namespace quorvel::qt {

class BoardView final : public QWidget {
 public:
  // Paints and plays `controller`'s board, which must outlive the view.
  explicit BoardView(screen::BoardController& controller, QWidget* parent = nullptr);
  BoardView(const BoardView&) = delete;
  BoardView& operator=(const BoardView&) = delete;

  const screen::ElementModel& model() const { return controller_.model(); }
  const screen::BoardScene& scene() const { return controller_.scene(); }
  const screen::BoardCursor& cursor() const { return controller_.cursor(); }
  // The cell a screen reader's focus is on while the board has the keyboard, and whether a part
  // is in view for it.
  std::optional<screen::CellRef> screen_reader_cell() const { return controller_.screen_reader_cell(); }
  bool part_shown(int part) const { return controller_.part_shown(part); }

  // Where the board stands in the view and at what scale; the window fits it to its size. A new
  // fit repaints the whole view.
  const screen::BoardFit& fit() const { return fit_; }
  void set_fit(const screen::BoardFit& fit);
  // The view's logical pixels that show a place of the board's.
  QRect to_view(screen::PixelRect board) const { return to_qt_aligned(fit_.to_room(board)); }
  // The controller's places to repaint, in the board's logical pixels.
  void repaint_board(std::span<const screen::PixelRect> regions);

  // The keyboard goes to the board, unless it has it already.
  void take_keyboard();
  // A screen reader's press action on a playable cell: the click that Space gives there.
  void click_for_screen_reader(screen::CellRef cell) { controller_.screen_reader_click(cell); }
  // A part's name as the screen reader reads it.
  std::string part_name(int part) const { return controller_.part_name(part); }
  // What the board has a screen reader say through its notification, and saying it.
  const std::string& spoken_text() const { return spoken_; }
  void speak(std::string_view text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void announce_cursor_cell_later();
  bool touch_event(QTouchEvent& event);

  screen::BoardController& controller_;
  screen::BoardFit fit_;
  // Made at the first paint: its fonts are the first the window loads, and loading them waits
  // for the faces, which are still being looked for while the window is built.
  std::optional<PaintCache> cache_;
  std::string spoken_;  // what the notification says
};

}  // namespace quorvel::qt
