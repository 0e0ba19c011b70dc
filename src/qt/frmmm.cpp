// The window's creation, its load event, and Qt's side of what the board controller decides.
#include "frmmm.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QKeySequence>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "board_accessible.hpp"
#include "element_table.hpp"
#include "fonts.hpp"
#include "pixels_qt.hpp"

namespace quorvel::qt {
namespace {

#include "window_icon_pixels.inc"  // icon16 and icon32, with their sizes

// The two images of the window icon, from pixels built into the program. The larger renderings
// are for the desktop entry; handing them to the window system would cost every start a few
// milliseconds. Decoding even these two PNG images would cost each start Qt's search of its image
// format plugins, and libpng's code and tables brought into memory.
QIcon window_icon() {
  QIcon icon;
  for (const auto& [pixels, size] : {std::pair{icon16, icon16_size}, std::pair{icon32, icon32_size}}) {
    // The image only points at the pixels; the pixmap takes a copy.
    const QImage image(reinterpret_cast<const uchar*>(pixels), size, size, QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

Frmmm::Frmmm(ChurnClock churn, screen::MonotonicClock now_ms, QWidget* parent)
    : QWidget(parent), controller_(*this, screen::FrontEnd::window, std::move(churn), std::move(now_ms)) {
  setObjectName(QStringLiteral("Frmmm"));
  setWindowTitle(QStringLiteral("Quorvel"));
  setWindowIcon(window_icon());
  const screen::WindowSize smallest = screen::smallest_window();
  setMinimumSize(smallest.width, smallest.height);
  resize(screen::kWindowWidth, screen::kWindowHeight);

  view_ = new BoardView(controller_, this);
  create_buttons();
  // The window system's window, made now rather than by show(): it needs no font, so it is made
  // while the faces may still be being looked for.
  create();
  // The first use of a font, after the widgets' creation: the faces may still be being looked
  // for (find_faces_ahead) while the first widget brings up the style.
  setFont(font_for(screen::FontRole::window_default));
  fit_board();
  show_placed_buttons();

  new QShortcut(QKeySequence(Qt::Key_F11), this, [this] { toggle_full_screen(); });  // owned by the window
  leave_full_screen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] {
    if (isFullScreen()) toggle_full_screen();
  });
  leave_full_screen_->setEnabled(false);

  tmr2_.setSingleShot(true);
  tmr2_.setTimerType(Qt::PreciseTimer);
  connect(&tmr2_, &QTimer::timeout, this, [this] { controller_.countdown_fired(); });
  controller_.set_double_press_interval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  follow_palette();

  controller_.start();
}

Frmmm::~Frmmm() {
  // The view paints the controller's board, which goes before the children would.
  delete view_;
}

void Frmmm::create_buttons() {
  // A flat face in the button's own colour under a plain bevel: the desktop's style would paint
  // a gradient or a theme colour of its own over it.
  QStyle* flat_face = QStyleFactory::create(QStringLiteral("Windows"));
  for (const Button which : kAllButtons) {
    const screen::ElementLook look = screen::element_look(button_element(which));
    auto* push = new QPushButton(QString::fromUtf8(look.caption.data(), static_cast<qsizetype>(look.caption.size())),
                                 this);
    const std::string_view name = family_name(button_element(which).family);
    push->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (flat_face != nullptr) push->setStyle(flat_face);
    // Enter presses the button that has the keyboard, as Space does.
    push->setAutoDefault(true);
    connect(push, &QPushButton::clicked, this, [this, which] { controller_.press(which); });
    buttons_[static_cast<std::size_t>(which)] = push;
  }
  // Owned by the window, and the last of its children, so it outlives the buttons that use it.
  if (flat_face != nullptr) flat_face->setParent(this);
  setTabOrder(buttons_[0], buttons_[1]);
  setTabOrder(buttons_[1], buttons_[2]);
  setTabOrder(buttons_[2], buttons_[3]);
  setTabOrder(buttons_[3], view_);  // the board comes after the buttons
}

// Shown once placed: a button shown before it has a size is first sized to its caption, which
// measures the caption in a font it does not keep.
void Frmmm::show_placed_buttons() {
  for (const Button which : kAllButtons) button(which).setVisible(screen::element_look(button_element(which)).visible);
}

void Frmmm::size_for_screen() {
  const QScreen* on = screen();
  // The window manager's frame goes around the client area, on the same screen: it is not known
  // before the window is mapped, so room is left for a title bar and borders.
  const QRect room = (on != nullptr ? on->availableGeometry() : QRect(0, 0, screen::kWindowWidth, screen::kWindowHeight))
                         .marginsRemoved(kFrameAllowance);
  const qreal ratio = on != nullptr ? on->devicePixelRatio() : 1;
  const screen::WindowSize opening = screen::opening_window(room.width(), room.height(), ratio);
  const screen::WindowSize minimum = screen::minimum_window(room.width(), room.height(), ratio);
  setMinimumSize(minimum.width, minimum.height);
  resize(opening.width, opening.height);
}

void Frmmm::fit_board() {
  const screen::BoardFit fit =
      screen::fit_board({0, 0, static_cast<double>(width()), static_cast<double>(height())}, devicePixelRatioF());
  view_->setGeometry(rect());
  view_->set_fit(fit);
  // The buttons' captions are laid out at their final size, in whole pixels as Qt's fonts are.
  const int font_pixels =
      std::max(1, static_cast<int>(std::lround(font_for(screen::FontRole::window_default).pixelSize() * fit.scale)));
  for (const Button which : kAllButtons) {
    QPushButton& push = button(which);
    push.setGeometry(view_->to_view(screen::to_pixels(screen::element_look(button_element(which)).rect)));
    if (font_pixels != button_font_pixels_) {
      QFont font = push.font();
      font.setPixelSize(font_pixels);
      push.setFont(font);
    }
  }
  button_font_pixels_ = font_pixels;
}

void Frmmm::toggle_full_screen() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

void Frmmm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit_board();
}

// Minimised, or left for another window (the screen locked, another workspace, another
// program): the player cannot see the board, so a level being played pauses. Only a window that
// had been active and still shows counts as left: a window that is still being shown, or never
// was active (a display without a window manager gives it none), loses nothing it had.
void Frmmm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    follow_palette();
  } else if (event->type() == QEvent::WindowStateChange) {
    if (leave_full_screen_ != nullptr) leave_full_screen_->setEnabled(isFullScreen());
    if (isMinimized()) away_from_player();
  } else if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      was_active_ = true;
    } else if (std::exchange(was_active_, false) && isVisible()) {
      away_from_player();
    }
  }
}

// The desktop's colours, at the start and whenever its scheme changes: the board drawn in them,
// and each button's caption legible on the button's own face by the board's rule.
void Frmmm::follow_palette() {
  const screen::SystemColours colours = system_colours(palette());
  controller_.set_system_colours(colours);
  for (const Button which : kAllButtons) {
    const screen::ElementLook look = screen::element_look(button_element(which));
    QPalette face = button(which).palette();
    face.setColor(QPalette::Button, resolve_colour(look.back, palette()));
    face.setColor(QPalette::ButtonText, resolve_colour(screen::drawn_text(look.fore, look.back, colours), palette()));
    button(which).setPalette(face);
  }
}

void Frmmm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  away_from_player();
}

void Frmmm::away_from_player() { controller_.player_away(); }

void Frmmm::keyPressEvent(QKeyEvent* event) {
  const bool pause_key = event->key() == Qt::Key_P || event->key() == Qt::Key_Pause;
  const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  // A key held down repeats: the pause would come and go with every repeat.
  if (pause_key && plain && (event->isAutoRepeat() ? controller_.phase() == Phase::playing : controller_.pause_key())) {
    event->accept();
    return;
  }
  if (press_hidden_button(*event)) return;
  QWidget::keyPressEvent(event);
}

// A shown button takes its access key as a shortcut; a hidden one takes none, so its key comes
// here and is pressed all the same, for the board to say when that button comes.
bool Frmmm::press_hidden_button(QKeyEvent& event) {
  const QKeySequence pressed(event.keyCombination());
  for (const Button which : kAllButtons) {
    QPushButton& push = button(which);
    if (push.isHidden() && QKeySequence::mnemonic(push.text()) == pressed) {
      controller_.press(which);
      event.accept();
      return true;
    }
  }
  return false;
}

// A screen of another pixel ratio may want the board's width on other whole device pixels.
bool Frmmm::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ScreenChangeInternal) fit_board();
  return handled;
}

// A timer of whole milliseconds fires at the earliest when asked: rounded up, it never fires
// before the second is due, and the controller delivers what is due when it does.
void Frmmm::arm_countdown(double delay_ms) { tmr2_.start(static_cast<int>(std::ceil(delay_ms))); }

void Frmmm::repaint(std::span<const screen::PixelRect> regions) {
  view_->repaint_board(regions);
}

// The board is a Tab stop from when it is given the keyboard for a level until a button is:
// between levels and games no key of the board does anything there.
void Frmmm::focus_button(Button which) {
  button(which).setFocus(Qt::OtherFocusReason);
  view_->setFocusPolicy(Qt::NoFocus);
}

void Frmmm::focus_board() {
  view_->setFocusPolicy(Qt::TabFocus);
  view_->take_keyboard();
}

screen::ScreenReaderHost* Frmmm::screen_reader() { return QAccessible::isActive() ? this : nullptr; }

// Qt tells a part's focus only while its widget has the keyboard; the board's own focus-in
// handler tells the cell when the board takes it.
void Frmmm::focus_cell(int part, std::string_view) {
  if (view_->hasFocus()) accessibility::cell_focused(*view_, screen::cell_of_part(part));
}
void Frmmm::speak(std::string_view text) { view_->speak(text); }
void Frmmm::part_shown(int part, bool shown) { accessibility::shown_changed(*view_, part, shown); }
void Frmmm::part_renamed(int part, std::string_view) { accessibility::name_changed(*view_, part); }
void Frmmm::part_selected(int part, bool) { accessibility::selection_changed(*view_, screen::cell_of_part(part)); }

}  // namespace quorvel::qt
