// The board played from the keyboard on the real window: the focus, the keys, the cursor's frame
// on screen and its repaints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <cmath>
#include <memory>

#include "headless_driver.hpp"
#include "layout.hpp"
#include "active_window_test.hpp"

namespace quorvel::qt {
namespace {

using namespace quorvel::screen;
using testing::click_button;
using testing::click_cell;
using testing::grab_image;
using testing::press_access_key;

using testing::kBlackPixel;
using testing::kGreenPixel;
using testing::kYellowPixel;

class KeyboardTest : public testing::ActiveWindowTest {
 protected:
  BoardView& view() const { return window->board_view(); }
  CellRef cursor() const { return view().cursor().position(); }
  bool green(CellRef cell) const { return model().back_colour(playable_cell(cell)) == kPureGreen; }
  // Whether the frame is seen around a cell: the middle of its top strip is yellow.
  bool frame_seen(CellRef cell) {
    const Rect r = cell_rect(cell.lane, cell.column);
    const QPoint top_middle((r.left + r.width / 2) / kTwipsPerPixel, r.top / kTwipsPerPixel - 2);
    return testing::pixel_at(grab_image(*window), top_middle) == kYellowPixel;
  }
};

// Alt+S starts the level and gives the board the keyboard. Space turns lane b of column 1 green,
// the cursor moves on by itself, a second Space turns lane b of column 0 green, and Up takes the
// cursor to lane a of column 0: not one mouse event.
TEST_F(KeyboardTest, SpaceSpaceUpAfterAltS) {
  press_access_key(*window, 's');
  ASSERT_EQ(state().level, 1);
  EXPECT_EQ(QApplication::focusWidget(), &view());
  EXPECT_EQ(cursor(), (CellRef{Lane::b, 1}));
  EXPECT_FALSE(frame_seen({Lane::b, 1}));  // hidden until a key is used on the board

  key(Qt::Key_Space);
  EXPECT_TRUE(green({Lane::b, 1}));
  EXPECT_EQ(cursor(), (CellRef{Lane::b, 0}));
  EXPECT_TRUE(frame_seen({Lane::b, 0}));
  EXPECT_FALSE(frame_seen({Lane::b, 1}));
  key(Qt::Key_Space);
  EXPECT_TRUE(green({Lane::b, 0}));
  key(Qt::Key_Up);
  EXPECT_EQ(cursor(), (CellRef{Lane::a, 0}));
  EXPECT_TRUE(frame_seen({Lane::a, 0}));
  EXPECT_FALSE(frame_seen({Lane::b, 0}));
}

// Every key the board takes, as Qt delivers it, from lane b of column 5 at level 10.
TEST_F(KeyboardTest, QtKeysMapOntoTheBoardsKeys) {
  ASSERT_TRUE(testing::play_to_level(*window, 10));
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    CellRef after;
    bool clicks;
  };
  using enum Lane;
  const Case cases[] = {
      {"Left", Qt::Key_Left, Qt::NoModifier, {b, 4}, false},
      {"Right", Qt::Key_Right, Qt::NoModifier, {b, 6}, false},
      {"Up", Qt::Key_Up, Qt::NoModifier, {a, 5}, false},
      {"Down on the keypad", Qt::Key_Down, Qt::KeypadModifier, {c, 5}, false},
      {"Home", Qt::Key_Home, Qt::NoModifier, {b, 10}, false},
      {"End", Qt::Key_End, Qt::NoModifier, {b, 0}, false},
      {"T", Qt::Key_T, Qt::NoModifier, {b, 5}, false},
      {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, {b, 4}, false},
      {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, {b, 5}, false},
      {"Space", Qt::Key_Space, Qt::NoModifier, {b, 5}, true},   // refused: column 6 holds no highlight
      {"Return", Qt::Key_Return, Qt::NoModifier, {b, 5}, true},
      {"Enter", Qt::Key_Enter, Qt::KeypadModifier, {b, 5}, true},
      {"A", Qt::Key_A, Qt::NoModifier, {a, 5}, true},
      {"c", Qt::Key_C, Qt::NoModifier, {c, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A mouse click on column 10 starts the route over and clears the click flags below it.
    click_cell(*window, Lane::b, 10);
    ASSERT_EQ(state().clicked[5], 0);
    key(Qt::Key_Home);
    for (int i = 0; i < 5; ++i) key(Qt::Key_Left);
    if (cursor().lane != Lane::b) key(cursor().lane == Lane::a ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(cursor(), (CellRef{Lane::b, 5}));
    key(c.key, c.modifiers);
    EXPECT_EQ(cursor(), c.after);
    EXPECT_EQ(state().clicked[5] != 0, c.clicks);
    EXPECT_EQ(QApplication::focusWidget(), &view());
  }
}

// The cursor shows on the first key, which moves it too, and hides at a mouse click on a cell; "&Continue" pressed
// with the mouse gives the board the keyboard with the cursor, hidden, on lane b of column
// `level`; the access keys work while the board has the focus.
TEST_F(KeyboardTest, MouseHidesTheCursorAndLevelStartsFocusTheBoard) {
  click_button(*window, Button::start);
  EXPECT_EQ(QApplication::focusWidget(), &view());
  key(Qt::Key_Down);
  const CellRef moved = cursor();
  EXPECT_EQ(moved, (CellRef{Lane::c, 1}));  // the first arrow shows it where it moved
  EXPECT_TRUE(frame_seen(moved));
  click_cell(*window, state().route[1], 1);
  EXPECT_FALSE(frame_seen(moved));
  EXPECT_FALSE(view().cursor().shown());
  click_cell(*window, state().route[0], 0);
  ASSERT_TRUE(window->button(Button::cont).isVisible());
  window->button(Button::quit).setFocus();
  click_button(*window, Button::cont);
  EXPECT_EQ(state().level, 2);
  EXPECT_EQ(QApplication::focusWidget(), &view());
  EXPECT_EQ(cursor(), (CellRef{Lane::b, 2}));
  EXPECT_FALSE(view().cursor().shown());

  press_access_key(*window, 'q');
  EXPECT_EQ(shown_phase(), Phase::ended);
  // The solution covers the playable cells: no key reaches them, and no frame shows.
  key(Qt::Key_Space);
  key(Qt::Key_Left);
  EXPECT_EQ(cursor(), (CellRef{Lane::b, 2}));
  EXPECT_FALSE(frame_seen({Lane::b, 2}));
}

// A key click leaves the window exactly as a mouse click on the same cell does.
TEST_F(KeyboardTest, KeyClicksLeaveWhatMouseClicksLeave) {
  Frmmm mouse(ChurnClock::frozen());
  mouse.show();
  click_button(mouse, Button::start);
  click_button(*window, Button::start);
  ASSERT_EQ(state().target, mouse.game().state().target);
  const struct {
    int key;
    CellRef cell;
  } steps[] = {{Qt::Key_C, {Lane::c, 1}}, {Qt::Key_A, {Lane::a, 0}}, {Qt::Key_B, {Lane::b, 0}},
               {Qt::Key_Home, {}},        {Qt::Key_Return, {Lane::b, 1}}, {Qt::Key_Space, {Lane::b, 0}}};
  for (const auto& step : steps) {
    key(step.key);
    if (step.key != Qt::Key_Home) click_cell(mouse, step.cell.lane, step.cell.column);
    for (int column = 0; column < kColumns; ++column) {
      for (const Lane lane : kAllLanes) {
        const ElementState& a = model().element(playable_cell(lane, column));
        const ElementState& b = mouse.model().element(playable_cell(lane, column));
        EXPECT_TRUE(a.back == b.back && a.caption == b.caption && a.visible == b.visible) << column;
      }
    }
    for (const Family f : {Family::Lbltotal1, Family::Lblscore2, Family::Lbllevelcomp}) {
      EXPECT_EQ(model().element(single(f)).caption, mouse.model().element(single(f)).caption);
      EXPECT_EQ(model().visible(single(f)), mouse.model().visible(single(f)));
    }
    EXPECT_EQ(state().clicked, mouse.game().state().clicked);
    EXPECT_EQ(state().score, mouse.game().state().score);
  }
}

// A move repaints the frame where it leaves and where it comes, and nothing else.
TEST_F(KeyboardTest, AMoveRepaintsOnlyTheOldAndNewFrame) {
  ASSERT_TRUE(testing::play_to_level(*window, 5));
  key(Qt::Key_Up);  // shows the cursor, on lane a of column 5
  QApplication::processEvents();
  const CellRef from = cursor();
  testing::PaintRecorder recorder;
  view().installEventFilter(&recorder);
  key(Qt::Key_Left);
  QApplication::processEvents();
  view().removeEventFilter(&recorder);
  const auto frame = [&](CellRef cell) {
    const PixelRect r = view().scene().cursor_bounds(cell);
    return QRect(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
  };
  ASSERT_NE(cursor(), from);
  const QRegion expected = QRegion(frame(from)) + frame(cursor());
  EXPECT_EQ(recorder.painted, expected);
}

// The frame stands in whole device pixels at every pixel ratio, on a neutral cell and on a green
// one: a black ring of one logical pixel against the cell, then two logical pixels of yellow,
// then black again.
TEST_F(KeyboardTest, CursorFrameIsSharpOnNeutralAndGreenCells) {
  click_button(*window, Button::start);
  key(Qt::Key_Space);  // lane b of column 1 turns green; the cursor frames lane b of column 0
  key(Qt::Key_Right);
  ASSERT_EQ(cursor(), (CellRef{Lane::b, 1}));
  for (const qreal ratio : {1.0, 2.0, 3.0}) {
    for (const bool on_green : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "pixel ratio " << ratio << (on_green ? ", green cell" : ", neutral cell"));
      if (!on_green) key(Qt::Key_Left);
      const CellRef cell = cursor();
      ASSERT_EQ(green(cell), on_green);
      QImage image(QSize(kWindowWidth, kWindowHeight) * ratio, QImage::Format_RGB32);
      image.setDevicePixelRatio(ratio);
      view().render(&image);
      const Rect r = cell_rect(cell.lane, cell.column);
      // Down the column through the middle of the cell, from above the frame into the cell.
      const auto x = static_cast<int>(std::lround(twips_to_pixels(r.left + r.width / 2) * ratio));
      const auto top = static_cast<int>(std::lround(twips_to_pixels(r.top) * ratio));
      const auto px = [&](int device_row) { return image.pixel(x, device_row) & 0xFFFFFFu; };
      const int one = static_cast<int>(ratio);
      EXPECT_EQ(px(top - 4 * one), kBlackPixel);
      for (int y = top - 3 * one; y < top - one; ++y) EXPECT_EQ(px(y), kYellowPixel) << "device row " << y - top;
      for (int y = top - one; y < top; ++y) EXPECT_EQ(px(y), kBlackPixel) << "device row " << y - top;
      EXPECT_EQ(px(top) == kGreenPixel, on_green);
      if (!on_green) key(Qt::Key_Right);
    }
  }
}

}  // namespace
}  // namespace quorvel::qt
