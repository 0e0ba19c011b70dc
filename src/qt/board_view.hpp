// The board on screen: paints the shared drawing list and turns mouse clicks into cell clicks.
#pragma once

#include <QRect>
#include <QWidget>
#include <optional>

#include "board_scene.hpp"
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

  const screen::BoardScene& scene() const { return scene_; }
  // The logical pixels that painting an element can touch; empty for the buttons.
  QRect element_bounds(ElementId element) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void element_changed(ElementId element) override;
  void countdown_changed(bool) override {}
  void schedule_repaint(const QRect& bounds);

  const screen::ElementModel& model_;
  screen::PlayerGate& gate_;
  screen::BoardScene scene_;
  PaintCache cache_;
  // What changed since the last paint: the first few places are repainted one by one, and past
  // those the box around all of them, which is cheaper than a dirty region of hundreds of pieces.
  int updates_since_paint_ = 0;
  QRect changed_since_paint_;
  QRect updated_box_;
  std::optional<ElementId> pressed_;  // the cell under the last press of the left button
};

}  // namespace quorvel::qt
