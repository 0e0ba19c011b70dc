// The board on screen: paints the shared drawing list, turns mouse clicks into cell clicks, and
// takes the keys of the keyboard cursor.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board_cursor.hpp"
#include "board_scene.hpp"
#include "accessible_text.hpp"
#include "cell_pointer.hpp"
#include "element_model.hpp"
#include "player_gate.hpp"
#include "qt_painter.hpp"

namespace quorvel::qt {

class BoardView final : public QWidget, private screen::ElementObserver {
 public:
  // Observes and paints `model` and delivers clicks through `gate`; both must outlive the view.
  BoardView(const screen::ElementModel& model, screen::PlayerGate& gate, QWidget* parent = nullptr);
  ~BoardView() override;
  BoardView(const BoardView&) = delete;
  BoardView& operator=(const BoardView&) = delete;

  const screen::ElementModel& model() const { return model_; }
  const screen::BoardScene& scene() const { return scene_; }
  const screen::BoardCursor& cursor() const { return cursor_; }
  // The logical pixels that painting an element can touch; empty for the buttons.
  QRect element_bounds(ElementId element) const;

  // A button pressed: when it starts a level the keyboard goes to the board, its cursor on
  // lane b of column `level`.
  void press(Button which);
  // A screen reader's press action on a playable cell: the click that Space gives there.
  void click_for_screen_reader(screen::CellRef cell);
  // A playable cell's name as the screen reader reads it; the cell under the cursor adds what
  // the last key on it told (the running total after a click, the status after T).
  std::string accessible_cell_name(screen::CellRef cell) const;
  // What the board last had a screen reader speak through its notification.
  const std::string& spoken_text() const { return spoken_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  using Highlights = std::array<bool, static_cast<std::size_t>(kColumns* kLanes)>;

  void element_changed(ElementId element) override;
  void countdown_changed(bool) override {}
  void schedule_repaint(const QRect& bounds);
  // Repaints where the cursor's frame was and where it is now, when they differ.
  void follow_cursor();
  void handle(const screen::KeyOutcome& outcome, const Highlights& before);
  Highlights highlights() const;
  void announce_cursor_cell_later();
  // Keeps a screen reader's copy of the board's parts up to date with a changed element.
  void tell_screen_reader(ElementId element);
  void speak(std::string text);

  const screen::ElementModel& model_;
  screen::PlayerGate& gate_;
  screen::BoardScene scene_;
  screen::BoardCursor cursor_;
  screen::CellPointer pointer_{scene_, gate_};
  PaintCache cache_;
  // What changed since the last paint: the first few places are repainted one by one, and past
  // those the box around all of them, which is cheaper than a dirty region of hundreds of pieces.
  int updates_since_paint_ = 0;
  QRect changed_since_paint_;
  QRect updated_box_;
  std::optional<screen::CellRef> frame_;  // where the cursor's frame is drawn
  screen::CursorNote note_;           // what the cursor's cell says after its name
  std::string message_;               // a message the key being handled brought into view
  std::string spoken_;                // what the notification says
  bool handling_key_ = false;
  std::vector<signed char> told_shown_;  // by child: whether a screen reader was told it shows; -1 not yet
};

}  // namespace quorvel::qt
