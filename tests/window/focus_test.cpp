// Where the keyboard goes as the game moves on, on the real window, and what Enter and Space do
// there.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "active_window_test.hpp"
#include "focus_cases.hpp"

namespace quorvel::qt {
namespace {

using namespace quorvel::screen;
using testing::click_button;
using testing::click_route;
using testing::press_access_key;

class FocusTest : public testing::ActiveWindowTest {
 protected:
  // Completes the level with the lane letters along the computer's route, from the cursor's
  // column `level` down to column 0; the board must have the keyboard.
  void complete_by_keys() {
    for (int column = state().level; column >= 0; --column) {
      key(Qt::Key_A + lane_code(state().route[static_cast<std::size_t>(column)]));
    }
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  // The widget that has the keyboard where the focus table says it is.
  QWidget* expected_focus(const std::string& focus) {
    const std::optional<Button> button = focus::focus_button(focus);
    return button ? static_cast<QWidget*>(&window->button(*button)) : &window->board_view();
  }

  // One step of the focus table, as a player gives it at the window.
  void take_step(const focus::Step& step) {
    switch (step.action) {
      case focus::Action::access_key: press_access_key(*window, step.letter); break;
      case focus::Action::click_button: click_button(*window, step.button); break;
      case focus::Action::complete_by_keys: complete_by_keys(); break;
      case focus::Action::complete_by_mouse: click_route(*window); break;
      case focus::Action::time_out:
        for (int second = 0; second < kSecondsPerLevel; ++second) window->controller().countdown_second();
        break;
      case focus::Action::play_to_last_level: ASSERT_TRUE(testing::play_to_level(*window, kLastLevel)); break;
    }
  }
};

// The keyboard follows the game: to "&Start" while idle, to the board for a level, to
// "&Continue" after a completion below the last level, and to "&New game" when the game ends
// (the cases of tests/focus/focus_cases.json, after each step).
TEST_F(FocusTest, TheKeyboardGoesToWhatComesNext) {
  EXPECT_EQ(focused(), expected_focus(focus::table().start)) << "at start-up";
  for (const focus::Case& c : focus::table().cases) {
    if (!c.runs_on("window")) continue;
    window.reset();
    window = testing::open_active_window();
    ASSERT_NE(window, nullptr);
    for (const focus::Step& step : c.steps) {
      SCOPED_TRACE(c.what + ", " + step.text);
      take_step(step);
      EXPECT_EQ(focused(), expected_focus(step.focus))
          << (focused() != nullptr ? focused()->objectName().toStdString() : "nothing");
    }
  }
}

// Enter, the keypad's Enter and Space press the button that has the keyboard: at start-up they
// start level 1, and after a level completed by keys they start level 2, the completed level's
// score left as it was (the key does not reach the board's cell again).
TEST_F(FocusTest, EnterAndSpacePressTheFocusedButton) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
      {"Space", Qt::Key_Space, Qt::NoModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    window = testing::open_active_window();
    ASSERT_NE(window, nullptr);
    key(c.key, c.modifiers);
    ASSERT_EQ(shown_phase(), Phase::playing);
    EXPECT_EQ(state().level, 1);
    EXPECT_EQ(focused(), &window->board_view());

    complete_by_keys();
    ASSERT_EQ(shown_phase(), Phase::completed);
    const std::int16_t score = state().score;
    const std::string score_shown(model().caption(single(Family::Lblscore2)));
    key(c.key, c.modifiers);
    EXPECT_EQ(shown_phase(), Phase::playing);
    EXPECT_EQ(state().level, 2);
    EXPECT_EQ(model().caption(single(Family::Lbllevel2)), " 2");
    EXPECT_EQ(state().score, score);
    EXPECT_EQ(model().caption(single(Family::Lblscore2)), score_shown);
    EXPECT_EQ(focused(), &window->board_view());
  }
}

}  // namespace
}  // namespace quorvel::qt
