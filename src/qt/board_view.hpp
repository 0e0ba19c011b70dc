// The board on screen: paints the controller's drawing list and hands it the mouse and the keys.
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "board_controller.hpp"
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
  // The cell a screen reader's focus is on while the board has the keyboard.
  std::optional<screen::CellRef> screen_reader_cell() const { return controller_.screen_reader_cell(); }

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

 private:
  void announce_cursor_cell_later();

  screen::BoardController& controller_;
  PaintCache cache_;
  std::string spoken_;  // what the notification says
};

}  // namespace quorvel::qt
