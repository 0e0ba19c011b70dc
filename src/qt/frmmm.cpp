// The window's creation, its load event, and the routing of Qt's events into the game's handlers.
#include "frmmm.hpp"

#include <QIcon>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <utility>

#include "element_table.hpp"
#include "fonts.hpp"

namespace quorvel::qt {
namespace {

constexpr int kCountdownMilliseconds = 1000;

// Buttons stand on whole logical pixels: every place of the layout is a multiple of 15 twips.
QRect pixel_rect(screen::Rect r) {
  const screen::PixelRect p = screen::to_pixels(r);
  return {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.width), static_cast<int>(p.height)};
}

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

Frmmm::Frmmm(ChurnClock churn, QWidget* parent) : QWidget(parent), game_(model_, std::move(churn)) {
  setObjectName(QStringLiteral("Frmmm"));
  setWindowTitle(QStringLiteral("Quorvel"));
  setWindowIcon(window_icon());
  setFont(font_for(screen::FontRole::window_default));
  setFixedSize(screen::kWindowWidth, screen::kWindowHeight);

  view_ = new BoardView(model_, gate_, this);
  view_->setGeometry(rect());
  create_buttons();

  tmr2_.setInterval(kCountdownMilliseconds);
  tmr2_.setTimerType(Qt::PreciseTimer);
  connect(&tmr2_, &QTimer::timeout, this, [this] { gate_.tick(); });

  model_.add_observer(this);
  game_.load();
}

Frmmm::~Frmmm() {
  model_.remove_observer(this);
  // The view observes the model, which goes before the children would.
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
    push->setGeometry(pixel_rect(look.rect));
    QPalette face = push->palette();
    face.setColor(QPalette::Button, resolve_colour(look.back, face));
    push->setPalette(face);
    if (flat_face != nullptr) push->setStyle(flat_face);
    push->setVisible(look.visible);
    connect(push, &QPushButton::clicked, this, [this, which] { view_->press(which); });
    buttons_[static_cast<std::size_t>(which)] = push;
  }
  // Owned by the window, and the last of its children, so it outlives the buttons that use it.
  if (flat_face != nullptr) flat_face->setParent(this);
  setTabOrder(buttons_[0], buttons_[1]);
  setTabOrder(buttons_[1], buttons_[2]);
  setTabOrder(buttons_[2], buttons_[3]);
  setTabOrder(buttons_[3], view_);  // the board comes after the buttons
}

void Frmmm::element_changed(ElementId element) {
  if (family_kind(element.family) != ElementKind::button) return;  // the view repaints the rest
  for (const Button which : kAllButtons) {
    if (button_element(which) == element) button(which).setVisible(model_.visible(element));
  }
}

void Frmmm::countdown_changed(bool running) {
  if (running) {
    tmr2_.start();
  } else {
    tmr2_.stop();
  }
}

}  // namespace quorvel::qt
