// The window's creation, its load event, and Qt's side of what the board controller decides.
#include "frmmm.hpp"

#include <QAccessible>
#include <QIcon>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <utility>

#include "board_accessible.hpp"
#include "element_table.hpp"
#include "fonts.hpp"
#include "pixels_qt.hpp"

namespace quorvel::qt {
namespace {

constexpr int kCountdownMilliseconds = 1000;

// The two images of the window icon. The larger renderings are for the desktop entry; decoding
// them here and handing them to the window system would cost every start a few milliseconds.
QIcon window_icon() {
  QIcon icon;
  for (const int size : {16, 32}) {
    icon.addFile(QStringLiteral(":/icons/quorvel-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace

Frmmm::Frmmm(ChurnClock churn, QWidget* parent) : QWidget(parent), controller_(*this, std::move(churn)) {
  setObjectName(QStringLiteral("Frmmm"));
  setWindowTitle(QStringLiteral("Quorvel"));
  setWindowIcon(window_icon());
  setFont(font_for(screen::FontRole::window_default));
  setFixedSize(screen::kWindowWidth, screen::kWindowHeight);

  view_ = new BoardView(controller_, this);
  view_->setGeometry(rect());
  create_buttons();

  tmr2_.setInterval(kCountdownMilliseconds);
  tmr2_.setTimerType(Qt::PreciseTimer);
  connect(&tmr2_, &QTimer::timeout, this, [this] { controller_.countdown_second(); });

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
    push->setGeometry(to_qt_rect(look.rect));
    QPalette face = push->palette();
    face.setColor(QPalette::Button, resolve_colour(look.back, face));
    push->setPalette(face);
    if (flat_face != nullptr) push->setStyle(flat_face);
    // Enter presses the button that has the keyboard, as Space does.
    push->setAutoDefault(true);
    push->setVisible(look.visible);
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

void Frmmm::run_countdown(bool running) {
  if (running) {
    tmr2_.start();
  } else {
    tmr2_.stop();
  }
}

void Frmmm::repaint(std::span<const screen::PixelRect> regions) {
  for (const screen::PixelRect& region : regions) view_->update(to_qt_aligned(region));
}

bool Frmmm::screen_reader_active() const { return QAccessible::isActive(); }
void Frmmm::focus_cell(screen::CellRef cell) { accessibility::cell_focused(*view_, cell); }
void Frmmm::speak(std::string_view text) { view_->speak(text); }
void Frmmm::part_shown(int part, bool shown) { accessibility::shown_changed(*view_, part, shown); }
void Frmmm::part_renamed(int part) { accessibility::name_changed(*view_, part); }
void Frmmm::cell_selection_changed(screen::CellRef cell) { accessibility::selection_changed(*view_, cell); }

}  // namespace quorvel::qt
