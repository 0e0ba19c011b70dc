// The board fitted to the window at any size: drawn at the fitted scale and centred on black,
// with clicks, taps and the keyboard's frame on the cells' scaled places, F11 and Escape, and the
// game untouched by any of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "active_window_test.hpp"
#include "cell_pointer.hpp"
#include "fit.hpp"
#include "fonts.hpp"
#include "layout.hpp"
#include "pixels.hpp"

namespace quorvel::qt {
namespace {

using namespace quorvel::screen;
using testing::click_button;
using testing::click_route;
using testing::grab_image;
using testing::kBlackPixel;
using testing::kGreenPixel;
using testing::kYellowPixel;

// Full screen (on the test's 1920 x 1080 screen, a fitted scale near 1.79) and a wide window
// whose height sets the scale.
struct Setting {
  const char* what;
  QSize size;  // empty: full screen
};
constexpr Setting kSettings[] = {{"full screen", {}}, {"1500 x 700", {1500, 700}}};

class FitWindowTest : public testing::ActiveWindowTest {
 protected:
  void size_to(const Setting& setting) {
    if (setting.size.isEmpty()) {
      window->showFullScreen();
    } else {
      window->showNormal();
      window->resize(setting.size);
    }
    QApplication::processEvents();
  }
  const BoardFit& fit() const { return window->board_view().fit(); }
  // The colour at a point of the board's own logical pixels, as the fitted window shows it.
  QRgb shown_at(const QImage& image, PixelPoint board) const {
    const PixelPoint at{fit().offset.x + board.x * fit().scale, fit().offset.y + board.y * fit().scale};
    return testing::pixel_at(image, {static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))});
  }
};

// The board stands at the largest whole-device-pixel scale of the window's size, in its middle;
// the margins are black, the buttons stand on their scaled places with captions scaled, and a
// click on a cell's scaled place selects that cell.
TEST_F(FitWindowTest, BoardCentredAtTheFittedScaleAndClickedThere) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    size_to(setting);
    if (setting.size.isEmpty()) {
      ASSERT_TRUE(window->isFullScreen());
      EXPECT_EQ(window->geometry(), window->screen()->geometry());
    } else {
      EXPECT_EQ(window->size(), setting.size);
    }
    const BoardFit expected = fit_board(
        {0, 0, static_cast<double>(window->width()), static_cast<double>(window->height())}, window->devicePixelRatioF());
    EXPECT_EQ(fit(), expected);
    const int caption_pixels = font_for(FontRole::window_default).pixelSize();
    for (const Button which : kAllButtons) {
      const PixelRect place = fit().to_room(to_pixels(element_look(button_element(which)).rect));
      const QRect geometry = window->button(which).geometry();
      EXPECT_NEAR(geometry.x(), place.x, 1);
      EXPECT_NEAR(geometry.width(), place.width, 2);
      EXPECT_EQ(window->button(which).font().pixelSize(), std::lround(caption_pixels * fit().scale));
    }

    click_button(*window, Button::start);
    const int level = state().level;
    click_route(*window);
    EXPECT_TRUE(window->button(Button::cont).isVisible()) << "the level's route, clicked at the scale, completes it";
    const QImage image = grab_image(*window);
    for (int column = level; column >= 0; --column) {
      const PixelRect cell = to_pixels(cell_rect(route_lane(column), column));
      EXPECT_EQ(shown_at(image, {cell.x + 1, cell.y + 1}), kGreenPixel) << "column " << column;
      EXPECT_EQ(shown_at(image, {cell.right() - 1, cell.bottom() - 1}), kGreenPixel) << "column " << column;
      EXPECT_NE(shown_at(image, {cell.x - 1.5, cell.y + 1}), kGreenPixel) << "column " << column;
    }
    const QRect board = window->board_view().to_view(kWindowRect);
    if (board.left() > 0) {
      EXPECT_EQ(testing::pixel_at(image, {board.left() - 1, board.center().y()}), kBlackPixel);
    }
    if (board.right() < window->width() - 1) {
      EXPECT_EQ(testing::pixel_at(image, {board.right() + 1, board.center().y()}), kBlackPixel);
    }
    EXPECT_LE(std::abs(board.left() - (window->width() - 1 - board.right())), 2);
    EXPECT_LE(std::abs(board.top() - (window->height() - 1 - board.bottom())), 2);
    click_button(*window, Button::quit);
    click_button(*window, Button::newgame);
  }
}

// The keyboard's frame is drawn around the cell's scaled place: yellow two logical pixels out,
// scaled, above the middle of the cell.
TEST_F(FitWindowTest, CursorFrameLiesOnTheCellsScaledPlace) {
  for (const Setting& setting : kSettings) {
    SCOPED_TRACE(setting.what);
    size_to(setting);
    click_button(*window, Button::start);
    key(Qt::Key_Left);  // the frame shows once a key is used on the board
    const CellRef at = window->board_view().cursor().position();
    const PixelRect cell = to_pixels(cell_rect(at.lane, at.column));
    const QImage image = grab_image(*window);
    EXPECT_EQ(shown_at(image, {cell.x + cell.width / 2, cell.y - 2}), kYellowPixel);
    EXPECT_EQ(shown_at(image, {cell.x + cell.width / 2, cell.bottom() + 2}), kYellowPixel);
    EXPECT_EQ(shown_at(image, {cell.x - 2, cell.y + cell.height / 2}), kYellowPixel);
    EXPECT_NE(shown_at(image, {cell.x + cell.width / 2, cell.y - 4}), kYellowPixel);
    click_button(*window, Button::quit);
    click_button(*window, Button::newgame);
  }
}

// A finger beside a cell's scaled place, within the reach a touch has, takes that cell, where a
// mouse click at the same point takes none.
TEST_F(FitWindowTest, TouchBesideACellTakesItAtTheScale) {
  static QPointingDevice* const finger = QTest::createTouchDevice();
  size_to(kSettings[1]);
  click_button(*window, Button::start);
  const Lane lane = route_lane(1);
  const PixelRect cell = fit().to_room(to_pixels(cell_rect(lane, 1)));
  const QPoint beside(static_cast<int>(std::floor(cell.x - CellPointer::touch_reach() * fit().scale / 2)),
                      static_cast<int>(cell.y + cell.height / 2));
  QTest::mouseClick(&window->board_view(), Qt::LeftButton, Qt::NoModifier, beside);
  EXPECT_EQ(model().back_colour(playable_cell(lane, 1)), kButtonFace);
  QTest::touchEvent(&window->board_view(), finger).press(0, beside, &window->board_view());
  QTest::touchEvent(&window->board_view(), finger).release(0, beside, &window->board_view());
  EXPECT_EQ(model().back_colour(playable_cell(lane, 1)), kPureGreen);
}

// F11 goes full screen and back to the size the window had; Escape leaves full screen and does
// nothing else; neither reaches the board.
TEST_F(FitWindowTest, F11TogglesFullScreenAndEscapeLeavesIt) {
  click_button(*window, Button::start);  // the board has the keyboard
  key(Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_TRUE(window->isFullScreen());
  key(Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(window->size(), QSize(kWindowWidth, kWindowHeight));
  key(Qt::Key_F11);
  key(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(window->size(), QSize(kWindowWidth, kWindowHeight));
  key(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(fit(), (BoardFit{1, {0, 0}}));
}

// Resizing and full screen in the middle of a level change nothing of the game: the route
// clicked, the total, the clock and the countdown's timer stay as they were.
TEST_F(FitWindowTest, ResizeMidLevelKeepsRouteTotalAndClock) {
  ASSERT_TRUE(testing::play_to_level(*window, 6));
  click_route(*window, 3);
  const GameState before = state();
  for (const QSize size : {QSize(1500, 700), QSize(755, 453), QSize(2000, 1500)}) {
    window->resize(size);
    QApplication::processEvents();
  }
  size_to(kSettings[0]);
  size_to(kSettings[1]);
  EXPECT_EQ(state(), before);  // the countdown's clock stands still meanwhile
  EXPECT_TRUE(window->countdown_timer().isActive());
  click_route(*window);
  EXPECT_TRUE(window->button(Button::cont).isVisible());
}

// The window shrinks no further than the board at three quarters; and many resizes before the
// next frame repaint the board once.
TEST_F(FitWindowTest, SmallestSizeAndOneRepaintForManyResizes) {
  window->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(755, 453));
  EXPECT_GE(fit().scale, kSmallestScale);

  testing::PaintRecorder recorder;
  window->board_view().installEventFilter(&recorder);
  for (int step = 0; step < 10; ++step) window->resize(1100 + 40 * step, 700 + 20 * step);
  QApplication::processEvents();
  window->board_view().removeEventFilter(&recorder);
  EXPECT_EQ(recorder.paints, 1);
}

// Opened for a screen, the window is whole on it with room for a frame: at the board's own size
// where that fits, else with the board at the scale that fits the screen's room.
TEST_F(FitWindowTest, OpensWholeOnItsScreen) {
  window->size_for_screen();
  const QRect room = window->screen()->availableGeometry().marginsRemoved(Frmmm::kFrameAllowance);
  EXPECT_LE(window->width(), room.width());
  EXPECT_LE(window->height(), room.height());
  if (room.width() >= kWindowWidth && room.height() >= kWindowHeight) {
    EXPECT_EQ(window->size(), QSize(kWindowWidth, kWindowHeight));
  } else {
    const BoardFit screen_fit =
        fit_board({0, 0, static_cast<double>(room.width()), static_cast<double>(room.height())}, window->devicePixelRatioF());
    EXPECT_DOUBLE_EQ(fit().scale, screen_fit.scale);
  }
}

}  // namespace
}  // namespace quorvel::qt
