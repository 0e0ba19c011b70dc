// The baseline of the whole-process comparison: the least Qt window of the game's size, one
// button and nothing else. With --countdown it repaints a small label once a second, as the
// game's countdown does while a level is played.
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kWidth = 1006;   // the game's client area in pixels
constexpr int kHeight = 603;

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
  window.setFixedSize(kWidth, kHeight);
  QPushButton button(QStringLiteral("&Start"), &window);
  button.setGeometry(432, 328, 137, 25);  // where the game has "&Start"

  QLabel seconds(&window);
  QTimer tick;
  int left = 150;
  if (countdown) {
    seconds.setGeometry(504, 384, 49, 25);
    seconds.setText(QString::number(left));
    QObject::connect(&tick, &QTimer::timeout, [&] { seconds.setText(QString::number(--left)); });
    tick.start(1000);
  }
  window.show();
  return QApplication::exec();
}
