// The baseline of the whole-process comparison: the least Qt window of the game's size, one
// button and nothing else. With --countdown it repaints a small label once a second, as the
// game's countdown does while a level is played.
#include <cstring>

#include <QApplication>
#include <QLabel>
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
  QPushButton button(QStringLiteral("&Start"), &window);
  button.setGeometry(place_of(quorvel::Family::Cmdstart));

  QLabel seconds(&window);
  QTimer tick;
  int left = 150;
  if (countdown) {
    seconds.setGeometry(place_of(quorvel::Family::Lbltime2));  // where the game counts its seconds
    seconds.setText(QString::number(left));
    QObject::connect(&tick, &QTimer::timeout, [&] { seconds.setText(QString::number(--left)); });
    tick.start(1000);
  }
  window.show();
  return QApplication::exec();
}
