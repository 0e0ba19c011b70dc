// Driving the window with synthetic mouse and keyboard events.
#include "window_player.hpp"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QTimerEvent>
#include <cmath>
#include <utility>

#include "layout.hpp"
#include "play.hpp"

namespace quorvel::qt::testing {

using namespace quorvel::screen;

std::unique_ptr<Frmmm> open_active_window(MonotonicClock now_ms) {
  auto window = std::make_unique<Frmmm>(ChurnClock::frozen(), std::move(now_ms));
  window->show();
  QApplication::setActiveWindow(window.get());
  if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
  return window;
}

void fire_countdown_timer(Frmmm& window) {
  // The window's own timer, given the event it gets when it fires.
  auto& timer = const_cast<QTimer&>(window.countdown_timer());
  QTimerEvent event(timer.timerId());
  QCoreApplication::sendEvent(&timer, &event);
}

QPoint cell_centre(Lane lane, int column) {
  const Rect r = cell_rect(lane, column);
  return {(r.left + r.width / 2) / kTwipsPerPixel, (r.top + r.height / 2) / kTwipsPerPixel};
}

QPoint cell_centre(const Frmmm& window, Lane lane, int column) {
  const PixelRect r = window.board_view().fit().to_room(to_pixels(cell_rect(lane, column)));
  return {static_cast<int>(std::floor(r.x + r.width / 2)), static_cast<int>(std::floor(r.y + r.height / 2))};
}

void click_cell(Frmmm& window, Lane lane, int column) {
  QTest::mouseClick(&window.board_view(), Qt::LeftButton, Qt::NoModifier, cell_centre(window, lane, column));
}

void click_button(Frmmm& window, Button which) {
  QPushButton& button = window.button(which);
  if (!button.isVisible()) return;  // nothing lies there to be clicked but the board
  QTest::mouseClick(&button, Qt::LeftButton);
}

// Waiting runs the event loop, which lets the pending click happen; after 2000 ms it gives up
// without reporting it.
void press_access_key(Frmmm& window, char letter) {
  QTest::keyClick(&window, letter, Qt::AltModifier);
  // An access key shows its button pressed for a moment and clicks it when it comes up again.
  const auto none_down = [&] {
    for (const Button which : kAllButtons) {
      if (window.button(which).isDown()) return false;
    }
    return true;
  };
  (void)QTest::qWaitFor(none_down, 2000);
}

void press_key(Frmmm& window, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) focus = window.focusWidget();  // the window's focus while it is not active
  QTest::keyClick(focus != nullptr ? focus : &window, static_cast<Qt::Key>(key), modifiers);
}

namespace {

// The mouse on the window, as play:: drives a player: a press reaches a shown button only.
struct MousePlayer {
  Frmmm& window;
  bool press(Button which) {
    if (!window.button(which).isVisible()) return false;
    click_button(window, which);
    return true;
  }
  void click(Lane lane, int column) { click_cell(window, lane, column); }
  const GameState& state() const { return window.game().state(); }
};

}  // namespace

void click_route(Frmmm& window, int last_column) {
  MousePlayer mouse{window};
  play::click_route(mouse, last_column);
}

bool play_to_level(Frmmm& window, int level) {
  MousePlayer mouse{window};
  return play::to_level(mouse, level) && window.model().countdown_running();
}

QImage grab_image(Frmmm& window) { return window.grab().toImage(); }

// Scales to device pixels, so at ratio 1.5 logical 5 reads device pixel 7; the mask drops alpha
// for comparison with plain RGB values.
QRgb pixel_at(const QImage& image, QPoint logical) {
  const qreal ratio = image.devicePixelRatio();
  return image.pixel(static_cast<int>(std::floor(logical.x() * ratio)),
                     static_cast<int>(std::floor(logical.y() * ratio))) & 0xFFFFFFu;
}

bool track_covered(Frmmm& window) {
  const Colour covered = BoardScene::kCoveredCellColour;
  const QRgb shown = pixel_at(grab_image(window), cell_centre(window, Lane::b, 0));
  return shown == (qRgb(red_of(covered), green_of(covered), blue_of(covered)) & 0xFFFFFFu);
}

}  // namespace quorvel::qt::testing
