// Painting the board from the shared drawing list and turning presses and releases into clicks.
#include "board_view.hpp"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

namespace quorvel::qt {
namespace {

QRect to_qt_aligned(screen::PixelRect r) {
  const int left = static_cast<int>(std::floor(r.x));
  const int top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.right())) - left, static_cast<int>(std::ceil(r.bottom())) - top};
}

screen::PixelPoint to_pixels(QPointF p) { return {p.x(), p.y()}; }

}  // namespace

BoardView::BoardView(const screen::ElementModel& model, screen::PlayerGate& gate, QWidget* parent)
    : QWidget(parent), model_(model), gate_(gate), scene_(model) {
  // The view paints every pixel it owns, black where no element stands.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  model_.add_observer(this);
}

BoardView::~BoardView() { model_.remove_observer(this); }

QRect BoardView::element_bounds(ElementId element) const { return to_qt_aligned(scene_.bounds(element)); }

void BoardView::schedule_repaint(const QRect& bounds) {
  constexpr int kSeparateUpdates = 48;
  changed_since_paint_ |= bounds;
  if (++updates_since_paint_ <= kSeparateUpdates) {
    update(bounds);
  } else if (!updated_box_.contains(bounds)) {
    updated_box_ = changed_since_paint_;
    update(updated_box_);
  }
}

void BoardView::element_changed(ElementId element) {
  const QRect bounds = element_bounds(element);
  if (!bounds.isEmpty()) schedule_repaint(bounds);
}

void BoardView::paintEvent(QPaintEvent* event) {
  updates_since_paint_ = 0;
  changed_since_paint_ = updated_box_ = QRect();
  std::vector<screen::PixelRect> damage;
  for (const QRect& rect : event->region()) {
    damage.push_back({static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
                      static_cast<double>(rect.height())});
  }
  QPainter painter(this);
  QtPainter board_painter(painter, cache_, palette());
  scene_.paint(damage, board_painter);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = scene_.playable_cell_at(to_pixels(event->position()));
}

// The second press of a double click is no new click: a cell clicked twice in quick succession
// counts once, as the first press and release already made the click.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_.reset();
}

// A click is a press and a release of the left button on the same cell.
void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || scene_.playable_cell_at(to_pixels(event->position())) != pressed) return;
  gate_.click(cell_lane(pressed->family), pressed->index);
}

}  // namespace quorvel::qt
