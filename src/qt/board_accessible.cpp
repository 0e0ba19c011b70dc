// The accessible objects of the board view and its parts, made when first asked for.
#include "board_accessible.hpp"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "board_view.hpp"
#include "layout.hpp"
#include "pixels_qt.hpp"

namespace quorvel::qt::accessibility {
namespace {

using screen::CellRef;

// Gives Qt a tree of accessible objects over a BoardView: the board at the root, its parts as
// children, and under the last child a notification that holds a label. Objects are created on
// first request, registered with Qt, and found again by the ids kept in BoardAccessible. Names,
// rectangles and states are read from the view at the moment of the query, so the view must change
// before an event about that change is sent. Events start in the free functions at the end and
// reach the tree through board_of(), which yields null while accessibility is inactive.
QString to_qt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Child numbers below kNoteChild are part numbers, so no offset is needed. The number has to
// belong to a playable or overlay part; state() checks the range before it calls this.
CellRef cell_of_child(int child) { return screen::cell_of_part(child); }

class BoardPart;

// The board view: a canvas of parts, whose focused part is the cell under the cursor. (As a
// panel, Orca would read every sign and label on it whenever it takes the focus.)
class BoardAccessible final : public QAccessibleWidget {
 public:
  explicit BoardAccessible(BoardView* view) : QAccessibleWidget(view, QAccessible::Canvas), view_(view) {
    // One slot per child, the status bar included. The size stays fixed from here on, which lets
    // child() index the vector after a bounds check alone.
    children_.assign(kChildCount, 0);
  }
  // The registered parts and notes belong to Qt's registry, so they are released by id here; an id
  // of 0 marks one that was never made.
  ~BoardAccessible() override {
    for (const QAccessible::Id id : children_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
    if (note_ != 0) QAccessible::deleteAccessibleInterface(note_);
    if (note_label_ != 0) QAccessible::deleteAccessibleInterface(note_label_);
  }
  // The notification in the status bar, and the label under it.
  QAccessibleInterface* note() const;
  QAccessibleInterface* note_label() const;

  BoardView& view() const { return *view_; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("Board");
    if (t == QAccessible::Description) {
      // The sentence is passed with its length, so it needs no terminating zero, but its
      // characters must stay within Latin-1.
      return QString::fromLatin1(screen::kBoardKeysSentence.data(), static_cast<qsizetype>(screen::kBoardKeysSentence.size()));
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return kChildCount; }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  // Null without the keyboard focus or without a cell under the cursor. Otherwise the cell's part
  // is returned, and made if this is the first request for it.
  QAccessibleInterface* focusChild() const override {
    if (!view_->hasFocus()) return nullptr;
    const std::optional<CellRef> cell = view_->screen_reader_cell();
    return cell ? child(playable_child(*cell)) : nullptr;
  }

 private:
  BoardView* view_;
  mutable std::vector<QAccessible::Id> children_;  // 0 until first asked for
  mutable QAccessible::Id note_ = 0;
  mutable QAccessible::Id note_label_ = 0;
};

// The notification in the status bar, and what it says as a label of its own: Orca speaks a
// notification's labels as it shows.
class Note final : public QAccessibleInterface {
 public:
  enum class Kind { notification, label };
  Note(BoardView* view, Kind kind) : view_(view), kind_(kind) {}
  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  // Walks up one level: the label's parent is the notification, and the notification's is the
  // status bar part at kNoteChild, not the board itself. This has to agree with BoardPart::child()
  // and child() below, or a walk up the tree would not match a walk down.
  QAccessibleInterface* parent() const override {
    BoardAccessible* board = this->board();
    if (board == nullptr) return nullptr;
    return kind_ == Kind::label ? board->note() : board->child(kNoteChild);
  }
  QAccessibleInterface* child(int index) const override {
    BoardAccessible* board = this->board();
    return index == 0 && kind_ == Kind::notification && board != nullptr ? board->note_label() : nullptr;
  }
  int childCount() const override { return kind_ == Kind::notification ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Comparing pointers is enough, because child(0) finds the same registered object by its id
    // each time.
    return child != nullptr && childCount() == 1 && child == this->child(0) ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  // The notification has no name of its own: Orca speaks only labels that say something else.
  QString text(QAccessible::Text t) const override {
    // Read from the view on each query, so the label needs no update of its own when the spoken
    // text changes.
    return t == QAccessible::Name && view_ && kind_ == Kind::label ? to_qt(view_->spoken_text()) : QString();
  }
  // A single pixel at the view's top left corner: the note is not drawn on the board but still
  // reports a place on the screen.
  QRect rect() const override { return view_ ? QRect(view_->mapToGlobal(QPoint(0, 0)), QSize(1, 1)) : QRect(); }
  QAccessible::Role role() const override {
    return kind_ == Kind::label ? QAccessible::StaticText : QAccessible::Notification;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    // Hidden while there is nothing to say. Text once spoken keeps the note visible until the
    // view's text is emptied.
    s.invisible = s.offscreen = !view_ || view_->spoken_text().empty();
    return s;
  }

 private:
  BoardAccessible* board() const;

  // Becomes null when the view is destroyed, so an object still held by its id can answer with
  // empty values instead of reaching into the view.
  QPointer<BoardView> view_;
  Kind kind_;
};

// One part of the board, by its place among the board's children.
class BoardPart final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  BoardPart(BoardView* view, int index) : view_(view), index_(index) {}

  int index() const { return index_; }
  BoardAccessible* board() const { return dynamic_cast<BoardAccessible*>(parent()); }
  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  // Asks Qt for the view's interface instead of storing a pointer to the board, so the answer
  // follows Qt's own record of the object.
  QAccessibleInterface* parent() const override { return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && index_ == kNoteChild ? board()->note() : nullptr;
  }
  int childCount() const override { return index_ == kNoteChild ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && index_ == kNoteChild && child == board()->note() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    // The status bar's number, kNoteChild, equals kPartCount and so lies one past the last part;
    // it must not reach part_name().
    if (t != QAccessible::Name || !view_ || index_ == kNoteChild) return {};
    return to_qt(view_->part_name(index_));
  }

  // The part's rectangle goes from board units to the view's logical pixels, then its top left
  // corner is mapped to the screen while the size is kept. The status bar has no place on the
  // board and reports one pixel.
  QRect rect() const override {
    if (!view_) return {};
    const QRect local =
        index_ == kNoteChild ? QRect(0, 0, 1, 1) : view_->to_view(screen::to_pixels(screen::part_rect(index_)));
    return {view_->mapToGlobal(local.topLeft()), local.size()};
  }

  // Relies on the order of the numbers: playable cells come first, then the parts that are only
  // read, and kNoteChild last.
  QAccessible::Role role() const override {
    if (index_ < screen::kFirstOverlayPart) return QAccessible::Button;
    return index_ == kNoteChild ? QAccessible::StatusBar : QAccessible::StaticText;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!view_) {
      s.invalid = true;
      return s;
    }
    const screen::ElementModel& model = view_->model();
    // Has to come before the part queries below, since kNoteChild is not a part number. Visibility
    // follows the same rule as in Note::state().
    if (index_ == kNoteChild) {
      s.invisible = s.offscreen = view_->spoken_text().empty();
      return s;
    }
    const bool shown = view_->part_shown(index_) && view_->isVisible();
    s.invisible = !shown;
    s.offscreen = !shown;
    if (index_ < screen::kFirstOverlayPart) {
      const CellRef cell = cell_of_child(index_);
      s.focusable = true;
      s.selectable = true;
      s.selected = model.selected(playable_cell(cell));
      // The cursor's cell is optional; when there is none the comparison is false and no part
      // claims the focus.
      s.focused = view_->hasFocus() && view_->screen_reader_cell() == cell && view_->isVisible();
      s.disabled = !model.element(playable_cell(cell)).enabled;
    } else if (index_ < screen::kFirstSignPart) {
      s.selected = model.selected(overlay_cell(cell_of_child(index_)));
    }
    return s;
  }

  // Offers the action interface for playable cells only. This check is what keeps the press action
  // off the other parts, as doAction() does not look at the index range.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface && index_ < screen::kFirstOverlayPart) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    // Names other than the press action are ignored. The click goes through the view to the
    // controller, so the rules of play stay there.
    if (view_ && name == pressAction()) view_->click_for_screen_reader(cell_of_child(index_));
  }

 private:
  QPointer<BoardView> view_;
  int index_;
};

QAccessibleInterface* BoardAccessible::child(int index) const {
  if (index < 0 || index >= kChildCount) return nullptr;
  // A reference into the vector, so that the id assigned on the next line is remembered. With 0 as
  // the mark for "not made", a second request for the same index finds the registered object
  // instead of making another.
  QAccessible::Id& id = children_[static_cast<std::size_t>(index)];
  if (id == 0) id = QAccessible::registerAccessibleInterface(new BoardPart(view_, index));
  return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* BoardAccessible::note() const {
  if (note_ == 0) note_ = QAccessible::registerAccessibleInterface(new Note(view_, Note::Kind::notification));
  return QAccessible::accessibleInterface(note_);
}

QAccessibleInterface* BoardAccessible::note_label() const {
  if (note_label_ == 0) note_label_ = QAccessible::registerAccessibleInterface(new Note(view_, Note::Kind::label));
  return QAccessible::accessibleInterface(note_label_);
}

BoardAccessible* Note::board() const {
  return view_ ? dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(view_)) : nullptr;
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* part = dynamic_cast<const BoardPart*>(child);
  // The parent is compared too, so a part of another board is not taken for a child of this one. A
  // part whose view is gone has a null parent and also gives -1.
  if (part == nullptr || part->parent() != this) return -1;
  return part->index();
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  const QPoint local = view_->mapFromGlobal(QPoint(x, y));
  const std::optional<screen::OrderEntry> hit =
      view_->scene().label_at(view_->fit().to_board(screen::PixelPoint{local.x() + 0.5, local.y() + 0.5}));
  // Decoration is no child, and elements without a part, for which child_of() gives -1, are turned
  // away below.
  if (!hit || hit->is_decor) return nullptr;
  const int index = child_of(hit->element);
  return index < 0 ? nullptr : child(index);
}

QAccessibleInterface* board_factory(const QString&, QObject* object) {
  // The view declares no meta-object of its own, so Qt names its class "QWidget".
  if (auto* view = dynamic_cast<BoardView*>(object)) return new BoardAccessible(view);
  return nullptr;
}

BoardAccessible* board_of(BoardView& view) {
  // Checked first because the query below would otherwise create the accessible object although
  // nothing is listening.
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&view));
}

// The number must lie in 0 to kChildCount - 1, since the event is built on the object child()
// returns; a -1 from child_of() has to be filtered out by the caller. A part not asked for before
// is made here.
void send(BoardView& view, int child, QAccessible::Event type) {
  BoardAccessible* board = board_of(view);
  if (board == nullptr) return;
  QAccessibleEvent event(board->child(child), type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

int child_of(ElementId element) { return screen::part_of(element).value_or(-1); }

void install_factory() {
  // A static local is initialised once, so each further view that calls this leaves the factory
  // list as it is.
  static const bool installed = [] {
    QAccessible::installFactory(board_factory);
    return true;
  }();
  (void)installed;
}

void cell_focused(BoardView& view, CellRef cell) { send(view, playable_child(cell), QAccessible::Focus); }
void name_changed(BoardView& view, int child) { send(view, child, QAccessible::NameChanged); }
// The same event serves a gained and a lost highlight; which of the two it was is read from
// state(), so the model must be updated before the call.
void selection_changed(BoardView& view, CellRef cell) { send(view, playable_child(cell), QAccessible::Selection); }
void shown_changed(BoardView& view, int child, bool shown) {
  send(view, child, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

// The view stores its text before calling this. The label's new name is announced first, and the
// notification is shown after it, so that the text is already in place when the showing is spoken.
void speak(BoardView& view) {
  BoardAccessible* board = board_of(view);
  if (board == nullptr) return;
  QAccessibleEvent renamed(board->note_label(), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  QAccessibleEvent shown(board->note(), QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

// Null when the interface is not one of our boards; otherwise the notification is made if it does
// not exist yet.
QAccessibleInterface* notification(const QAccessibleInterface* board) {
  const auto* ours = dynamic_cast<const BoardAccessible*>(board);
  return ours != nullptr ? ours->note() : nullptr;
}

}  // namespace quorvel::qt::accessibility
