// Painting the board from the shared drawing list, and Qt's mouse and keys mapped onto the
// board controller.
#include "board_view.hpp"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <optional>
#include <vector>

#include "board_accessible.hpp"

namespace quorvel::qt {
namespace {

using screen::BoardKey;

screen::PixelPoint to_pixels(QPointF p) { return {p.x(), p.y()}; }

// The board's keys, pressed without Ctrl, Alt or Meta: Alt with a letter stays a button's access
// key, and Tab moves the focus on.
std::optional<BoardKey> board_key_of(const QKeyEvent& event) {
  if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left: return BoardKey::left;
    case Qt::Key_Right: return BoardKey::right;
    case Qt::Key_Up: return BoardKey::up;
    case Qt::Key_Down: return BoardKey::down;
    case Qt::Key_Home: return BoardKey::home;
    case Qt::Key_End: return BoardKey::end;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return BoardKey::click;
    case Qt::Key_A: return BoardKey::lane_a;
    case Qt::Key_B: return BoardKey::lane_b;
    case Qt::Key_C: return BoardKey::lane_c;
    case Qt::Key_T: return BoardKey::status;
    case Qt::Key_S: return BoardKey::sign;
    default: return std::nullopt;
  }
}

}  // namespace

BoardView::BoardView(screen::BoardController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
  // The view paints every pixel it owns, black where no element stands.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Given the keyboard when a level starts, and reached by Tab after the buttons while it is
  // played (the window sets that); a mouse click leaves the focus where it was.
  setFocusPolicy(Qt::NoFocus);
  // Fingers come as touch events, so that a tap takes the nearest cell where a mouse is exact.
  setAttribute(Qt::WA_AcceptTouchEvents);
  accessibility::install_factory();
}

void BoardView::set_fit(const screen::BoardFit& fit) {
  if (fit == fit_) return;
  fit_ = fit;
  update();
}

void BoardView::repaint_board(std::span<const screen::PixelRect> regions) {
  for (const screen::PixelRect& region : regions) update(to_view(region));
}

void BoardView::take_keyboard() {
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void BoardView::speak(std::string_view text) {
  spoken_.assign(text);
  if (!spoken_.empty()) accessibility::speak(*this);
}

// The margin around the board is black; the board is painted at its scale and place, so that
// its text is laid out at the final size and its lines fall on whole device pixels.
void BoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect board = to_view(screen::kWindowRect);
  const QRegion margin = event->region().subtracted(board);
  for (const QRect& rect : margin) painter.fillRect(rect, Qt::black);
  std::vector<screen::PixelRect> damage;
  for (const QRect& rect : event->region().intersected(board)) {
    damage.push_back(fit_.to_board(screen::PixelRect{static_cast<double>(rect.x()), static_cast<double>(rect.y()),
                                                     static_cast<double>(rect.width()),
                                                     static_cast<double>(rect.height())}));
  }
  if (damage.empty()) return;
  painter.translate(fit_.offset.x, fit_.offset.y);
  painter.scale(fit_.scale, fit_.scale);
  if (!cache_) cache_.emplace();
  QtPainter board_painter(painter, *cache_, palette());
  controller_.paint(damage, board_painter);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    controller_.pointer_press(fit_.to_board(to_pixels(event->position())), screen::PointerKind::mouse,
                              static_cast<double>(event->timestamp()));
  }
}

// Qt reports the second press of a double click as a double click, not as a press; the board
// decides for itself whether it is the second half of one.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) controller_.pointer_release(fit_.to_board(to_pixels(event->position())));
}

bool BoardView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return touch_event(*static_cast<QTouchEvent*>(event));
    default: return QWidget::event(event);
  }
}

// The first finger plays, as the browser's primary pointer does; a touch taken away (by a
// gesture, or the window losing it) clicks nothing. Taking the touch keeps Qt from making up a
// mouse press from it too.
bool BoardView::touch_event(QTouchEvent& event) {
  event.accept();
  if (event.type() == QEvent::TouchCancel) {
    controller_.pointer_cancel();
    return true;
  }
  if (event.points().isEmpty()) return true;
  const QEventPoint& finger = event.points().first();
  const screen::PixelPoint at = fit_.to_board(to_pixels(finger.position()));
  if (event.type() == QEvent::TouchBegin) {
    controller_.pointer_press(at, screen::PointerKind::touch, static_cast<double>(event.timestamp()));
  } else if (event.type() == QEvent::TouchEnd) {
    controller_.pointer_release(at);
  }
  return true;
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const std::optional<BoardKey> key = board_key_of(*event);
  if (!key || !controller_.key(*key)) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

// Qt announces the board itself when it takes the focus, after this handler has run; the cell
// under the cursor is announced after that, or the board's announcement would override it.
void BoardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  controller_.keyboard_on_board(true);
  announce_cursor_cell_later();
}

void BoardView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  controller_.keyboard_on_board(false);
}

void BoardView::announce_cursor_cell_later() {
  if (!QAccessible::isActive()) return;
  QTimer::singleShot(0, this, [this] {
    if (!hasFocus()) return;
    if (const std::optional<screen::CellRef> cell = controller_.screen_reader_cell()) {
      accessibility::cell_focused(*this, *cell);
    }
  });
}

}  // namespace quorvel::qt
