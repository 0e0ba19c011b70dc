// Where the keyboard goes as the game moves on, on the real window, and what Enter and Space do
// there.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "active_window_test.hpp"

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
};

// The keyboard follows the game: to "&Start" while idle, to the board for a level, to
// "&Continue" after a completion below the last level, and to "&New game" when the game ends.
TEST_F(FocusTest, TheKeyboardGoesToWhatComesNext) {
  struct Case {
    const char* what;
    std::function<void()> play;
    std::optional<Button> focus;  // none: the board
  };
  const Case cases[] = {
      {"start-up", [] {}, Button::start},
      {"Alt+S", [this] { press_access_key(*window, 's'); }, std::nullopt},
      {"a level completed by keys",
       [this] {
         press_access_key(*window, 's');
         complete_by_keys();
       },
       Button::cont},
      {"a level completed by mouse",
       [this] {
         click_button(*window, Button::start);
         click_route(*window);
       },
       Button::cont},
      {"&Continue clicked",
       [this] {
         click_button(*window, Button::start);
         click_route(*window);
         click_button(*window, Button::cont);
       },
       std::nullopt},
      {"&Quit",
       [this] {
         press_access_key(*window, 's');
         press_access_key(*window, 'q');
       },
       Button::newgame},
      {"time out",
       [this] {
         press_access_key(*window, 's');
         for (int second = 0; second < kSecondsPerLevel; ++second) window->controller().countdown_second();
       },
       Button::newgame},
      {"the last level completed by keys",
       [this] {
         ASSERT_TRUE(testing::play_to_level(*window, kLastLevel));
         complete_by_keys();
       },
       Button::newgame},
      {"&New game",
       [this] {
         press_access_key(*window, 's');
         press_access_key(*window, 'q');
         press_access_key(*window, 'n');
       },
       Button::start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    window = testing::open_active_window();
    ASSERT_NE(window, nullptr);
    c.play();
    QWidget* expected = c.focus ? static_cast<QWidget*>(&window->button(*c.focus)) : &window->board_view();
    EXPECT_EQ(focused(), expected) << (focused() != nullptr ? focused()->objectName().toStdString() : "nothing");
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
