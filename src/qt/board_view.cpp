// Painting the board from the shared drawing list, turning presses and releases into clicks, and
// the keyboard cursor with what it tells a screen reader.
#include "board_view.hpp"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <utility>
#include <vector>

#include "accessible_text.hpp"
#include "board_accessible.hpp"

namespace quorvel::qt {
namespace {

using screen::BoardKey;
using screen::CellRef;

QRect to_qt_aligned(screen::PixelRect r) {
  const int left = static_cast<int>(std::floor(r.x));
  const int top = static_cast<int>(std::floor(r.y));
  return {left, top, static_cast<int>(std::ceil(r.right())) - left, static_cast<int>(std::ceil(r.bottom())) - top};
}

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
    default: return std::nullopt;
  }
}

}  // namespace

BoardView::BoardView(const screen::ElementModel& model, screen::PlayerGate& gate, QWidget* parent)
    : QWidget(parent), model_(model), gate_(gate), scene_(model), cursor_(gate) {
  // The view paints every pixel it owns, black where no element stands.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Reached by Tab after the buttons, and given the keyboard when a level starts; a mouse click
  // leaves the focus where it was.
  setFocusPolicy(Qt::TabFocus);
  accessibility::install_factory();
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
  // The frame stands around its cell and comes and goes with it.
  if (frame_ && element == playable_cell(*frame_)) schedule_repaint(to_qt_aligned(scene_.cursor_bounds(*frame_)));
  if (QAccessible::isActive()) tell_screen_reader(element);
}

// A screen reader keeps a copy of the names and states of what it has read, and updates it from
// events: every change of a part's name and every part coming into view or going out of it is
// told. The cell a key is clicking is told once the key has done its work.
void BoardView::tell_screen_reader(ElementId element) {
  const int child = accessibility::child_of(element);
  if (child < 0) return;
  if (told_shown_.empty()) told_shown_.assign(accessibility::kChildCount, -1);
  const std::optional<std::string> message = screen::announcement(model_, element);
  // A status label shows while its value does.
  const bool shown = child >= accessibility::kFirstStatusChild
                         ? model_.visible(screen::status_value_element(
                               static_cast<screen::StatusPart>(child - accessibility::kFirstStatusChild)))
                         : model_.visible(element);
  signed char& told = told_shown_[static_cast<std::size_t>(child)];
  if (told != (shown ? 1 : 0)) {
    told = shown ? 1 : 0;
    accessibility::shown_changed(*this, child, shown);
  }
  if (!(handling_key_ && child == accessibility::playable_child(cursor_.position()))) {
    accessibility::name_changed(*this, child);
  }
  if (message) {
    if (handling_key_) {
      message_ += (message_.empty() ? "" : ", ") + *message;
    } else {
      speak(*message);
    }
  }
}

void BoardView::speak(std::string text) {
  spoken_ = std::move(text);
  accessibility::speak(*this);
}

void BoardView::follow_cursor() {
  const std::optional<CellRef> now = cursor_.framed();
  if (now == frame_) return;
  if (frame_) schedule_repaint(to_qt_aligned(scene_.cursor_bounds(*frame_)));
  if (now) schedule_repaint(to_qt_aligned(scene_.cursor_bounds(*now)));
  frame_ = now;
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
  scene_.paint(damage, board_painter, {frame_});
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointer_.press(to_pixels(event->position()));
}

// Qt reports the second press of a double click as a double click, not as a press.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointer_.press(to_pixels(event->position()), 2);
}

// A click on a cell hides the keyboard cursor: the player has taken the mouse.
void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pointer_.release(to_pixels(event->position()))) return;
  cursor_.hide();
  follow_cursor();
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const std::optional<BoardKey> key = board_key_of(*event);
  if (!key) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  message_.clear();
  const Highlights before = QAccessible::isActive() ? highlights() : Highlights{};
  handling_key_ = true;
  const screen::KeyOutcome outcome = cursor_.key(*key);
  handling_key_ = false;
  handle(outcome, before);
}

void BoardView::click_for_screen_reader(CellRef cell) {
  message_.clear();
  const Highlights before = QAccessible::isActive() ? highlights() : Highlights{};
  handling_key_ = true;
  const screen::KeyOutcome outcome = cursor_.click_cell(cell);
  handling_key_ = false;
  handle(outcome, before);
}

void BoardView::press(Button which) {
  if (!cursor_.press(which).level_started) return;
  note_.clear();
  follow_cursor();
  if (hasFocus()) {
    announce_cursor_cell_later();
  } else {
    setFocus(Qt::OtherFocusReason);
  }
}

// What a key did, repainted and told. A move gives the new cell the focus, and a screen reader
// speaks its name, with the running total after a click that moved the cursor on; where the
// focus stays, or the focused cell went out of view, the notification says it.
void BoardView::handle(const screen::KeyOutcome& outcome, const Highlights& before) {
  follow_cursor();
  if (!QAccessible::isActive()) return;
  const CellRef at = cursor_.position();
  note_.after_key(outcome, model_, message_);
  if (outcome.status) {
    accessibility::name_changed(*this, accessibility::playable_child(at));
    speak(note_.text());
    return;
  }
  if (outcome.clicked) {
    message_.clear();
    const Highlights after = highlights();
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] != before[i]) {
        accessibility::selection_changed(*this, {static_cast<Lane>(i % kLanes), static_cast<int>(i / kLanes)});
      }
    }
  }
  // The click that ends the game hides the cells, the focused one too: then only the
  // notification can say what it did.
  if (outcome.moved && model_.visible(playable_cell(at))) {
    accessibility::cell_focused(*this, at);
  } else if (outcome.clicked) {
    accessibility::name_changed(*this, accessibility::playable_child(at));
    speak(accessible_cell_name(at));
  }
}

std::string BoardView::accessible_cell_name(CellRef cell) const {
  return note_.cell_name(model_, cell, cursor_.position());
}

BoardView::Highlights BoardView::highlights() const {
  Highlights green{};
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      green[static_cast<std::size_t>(column * kLanes + lane_code(lane))] =
          model_.back_colour(playable_cell(lane, column)) == kPureGreen;
    }
  }
  return green;
}

// Qt announces the board itself when it takes the focus, after this handler has run; the cell
// under the cursor is announced after that, or the board's announcement would override it.
void BoardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  announce_cursor_cell_later();
}

void BoardView::announce_cursor_cell_later() {
  if (!QAccessible::isActive()) return;
  QTimer::singleShot(0, this, [this] {
    if (hasFocus() && model_.visible(playable_cell(cursor_.position()))) {
      accessibility::cell_focused(*this, cursor_.position());
    }
  });
}

}  // namespace quorvel::qt
