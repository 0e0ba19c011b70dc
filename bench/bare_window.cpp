// The baseline of the whole-process comparison: the least Qt window of the game's size, painted
// black as the game's board is, with one button and nothing else. With --countdown it also
// repaints a small label once a second, as the game's countdown does while a level is played.
#include <cstring>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "element_table.hpp"
#include "pixels.hpp"

namespace {

// Where the game has a single element, in whole logical pixels.
QRect place_of(quorvel::Family family) {
  using namespace quorvel::screen;
  const PixelRect r = to_pixels(element_look(quorvel::single(family)).rect);
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

bool wants_countdown(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--countdown") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool countdown = wants_countdown(argc, argv);
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(quorvel::screen::kWindowWidth, quorvel::screen::kWindowHeight);  // the game's client area
  QPalette black = window.palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);  // the countdown's seconds
  window.setPalette(black);
  window.setAutoFillBackground(true);
  QPushButton button(QStringLiteral("&Start"), &window);
  button.setGeometry(place_of(quorvel::Family::Cmdstart));

  // The label exists only in the countdown's mode: the plain window is the least the game's
  // start can be measured against, and a second widget costs it its own start.
  std::unique_ptr<QLabel> seconds;
  QTimer tick;
  int left = 150;
  if (countdown) {
    seconds = std::make_unique<QLabel>(QString::number(left), &window);
    seconds->setGeometry(place_of(quorvel::Family::Lbltime2));  // where the game counts its seconds
    QObject::connect(&tick, &QTimer::timeout, [&] { seconds->setText(QString::number(--left)); });
    tick.start(1000);
  }
  window.show();
  return QApplication::exec();
}
