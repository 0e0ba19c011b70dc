// The paused level in the window: P and Pause wherever the keyboard is, the window pausing by
// itself when minimised, hidden or left for another window, and the covered track on screen
// until the player goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <memory>

#include "active_window_test.hpp"
#include "layout.hpp"

namespace quorvel::qt {
namespace {

using testing::click_button;

class PauseWindowTest : public testing::ActiveWindowTest {
 protected:
  void SetUp() override {
    ActiveWindowTest::SetUp();
    may_pause = true;
  }
  bool paused() const { return window->controller().paused(); }
  bool covered_on_screen() { return testing::track_covered(*window); }
  // A key on the window as Qt delivers it, repeated or not.
  void deliver(int code, Qt::KeyboardModifiers modifiers, bool repeated) {
    QWidget* focus = QApplication::focusWidget();
    QKeyEvent event(QEvent::KeyPress, code, modifiers, QString(), repeated);
    QApplication::sendEvent(focus != nullptr ? focus : window.get(), &event);
  }
};

// P and Pause pause the level and go on from the board and from a button alike; with Ctrl, Alt
// or Meta, or held down and repeating, they do nothing; between levels they are not the game's.
TEST_F(PauseWindowTest, PAndPauseWhereverTheKeyboardIs) {
  key(Qt::Key_P);
  EXPECT_FALSE(paused()) << "no level yet";
  click_button(*window, Button::start);
  ASSERT_EQ(QApplication::focusWidget(), &window->board_view());
  key(Qt::Key_P);
  EXPECT_TRUE(paused());
  deliver(Qt::Key_P, Qt::NoModifier, true);
  EXPECT_TRUE(paused()) << "a repeat of the key held down";
  key(Qt::Key_Pause);
  EXPECT_FALSE(paused());
  for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    key(Qt::Key_P, modifier);
    EXPECT_FALSE(paused()) << modifier;
  }
  window->button(Button::quit).setFocus();
  key(Qt::Key_P);
  EXPECT_TRUE(paused()) << "with the keyboard on \"&Quit\"";
  key(Qt::Key_P);
  EXPECT_FALSE(paused());
}

// Minimised, hidden, or another window made active: the level pauses, the seconds stand, and
// the track stays covered when the window comes back, until the player goes on.
TEST_F(PauseWindowTest, OutOfSightTheLevelPausesAndWaitsForThePlayer) {
  const auto away = [this](const char* how, const std::function<void()>& leave, const std::function<void()>& back) {
    pass_time(1000);
    const int timeleft = state().timeleft;
    ASSERT_FALSE(paused()) << how;
    leave();
    EXPECT_TRUE(paused()) << how;
    EXPECT_TRUE(window->controller().paused_while_away()) << how;
    back();
    pass_time(4000);
    EXPECT_EQ(state().timeleft, timeleft) << how;
    EXPECT_TRUE(covered_on_screen()) << how;
    key(Qt::Key_P);
    EXPECT_FALSE(covered_on_screen()) << how;
    pass_time(1000);
    EXPECT_EQ(state().timeleft, timeleft - 1) << how;
  };
  click_button(*window, Button::start);
  away("minimised", [&] { window->setWindowState(Qt::WindowMinimized); }, [&] {
    window->setWindowState(Qt::WindowNoState);
    window->activateWindow();
  });
  away("hidden", [&] { window->hide(); }, [&] {
    window->show();
    window->activateWindow();
  });
  QWidget other;
  away("another window active", [&] {
    other.show();
    other.activateWindow();
    QApplication::processEvents();
  }, [&] {
    window->activateWindow();
    QApplication::processEvents();
  });
}

}  // namespace
}  // namespace quorvel::qt
