// The paused level on a real X display with a window manager, on the real clock: minimised for
// 4 s and brought back, the level keeps its seconds and its track stays covered until P, and then
// the clock runs; another window taking the focus pauses it too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "window_player.hpp"

namespace quorvel::qt {
namespace {

class WmPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testing::open_active_window(screen::steady_clock_ms());
    ASSERT_NE(window, nullptr) << "the window became active";
    testing::click_button(*window, Button::start);
    ASSERT_EQ(window->controller().phase(), Phase::playing);
  }
  int timeleft() const { return window->game().state().timeleft; }
  bool paused() const { return window->controller().paused(); }
  // Back in front, with the keyboard, as the player brings it back.
  void bring_back() {
    window->showNormal();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the window came back";
  }
  // P goes on, and the next second falls due within the second.
  void go_on_and_see_the_clock_run(int seconds) {
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get(), Qt::Key_P);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(testing::track_covered(*window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeleft() < seconds; }, 1500)) << "the clock runs again";
    EXPECT_EQ(timeleft(), seconds - 1);
  }

  std::unique_ptr<Frmmm> window;
};

TEST_F(WmPauseTest, MinimisedForFourSecondsTheLevelKeepsItsSeconds) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return timeleft() == kSecondsPerLevel - 1; }, 1500));
  window->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return paused(); }, 2000)) << "minimising paused the level";
  const int seconds = timeleft();
  EXPECT_TRUE(window->controller().paused_while_away());
  QTest::qWait(4000);
  bring_back();
  EXPECT_EQ(timeleft(), seconds);
  EXPECT_TRUE(paused()) << "coming back does not go on by itself";
  QTest::qWait(1200);
  EXPECT_EQ(timeleft(), seconds);
  EXPECT_TRUE(testing::track_covered(*window));
  go_on_and_see_the_clock_run(seconds);
}

TEST_F(WmPauseTest, AnotherWindowActivatedPausesTheLevel) {
  QWidget other;
  other.setWindowTitle(QStringLiteral("Another window"));
  other.resize(300, 200);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_TRUE(QTest::qWaitFor([&] { return paused(); }, 2000)) << "the other window's focus paused the level";
  const int seconds = timeleft();
  QTest::qWait(1500);
  bring_back();
  EXPECT_EQ(timeleft(), seconds);
  EXPECT_TRUE(paused());
  go_on_and_see_the_clock_run(seconds);
}

}  // namespace
}  // namespace quorvel::qt
