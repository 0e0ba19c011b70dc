// The window on Qt's offscreen platform: its frame, fonts, painting, clicks, keys and timers.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "fonts.hpp"
#include "headless_driver.hpp"
#include "layout.hpp"
#include "pixels.hpp"
#include "pixels_qt.hpp"
#include "active_window_test.hpp"

namespace quorvel::qt {
namespace {

using namespace quorvel::screen;

using testing::cell_centre;
using testing::click_button;
using testing::click_cell;
using testing::click_route;
using testing::fire_countdown_timer;
using testing::grab_image;
using testing::pixel_at;
using testing::press_access_key;

using testing::kBlackPixel;
using testing::kGreenPixel;

constexpr QRgb kRedPixel = 0xFF0000;
constexpr QRgb kSilverPixel = 0xC0C0C0;

// The window with the route it is to be played along.
class WindowTest : public testing::ActiveWindowTest {
 protected:
  Lane off_route_lane(int column) const { return route_lane(column) == Lane::a ? Lane::b : Lane::a; }

  // Every button shows exactly when the model has it shown, and Tmr2 runs exactly when the
  // model's countdown does.
  void expect_widgets_agree_with_model() const {
    for (const Button which : kAllButtons) {
      EXPECT_EQ(window->button(which).isVisibleTo(window.get()), model().visible(button_element(which)))
          << window->button(which).objectName().toStdString();
    }
    EXPECT_EQ(window->countdown_timer().isActive(), model().countdown_running());
  }
};

// The client area opens at 15090 x 9045 twips, black, captioned "Quorvel", with its icon; it
// can grow without limit and shrink to the board at three quarters.
TEST_F(WindowTest, OpensAtTheBoardsSizeBlackWithCaptionAndIcon) {
  EXPECT_EQ(window->size(), QSize(1006, 603));
  EXPECT_EQ(window->minimumSize(), QSize(755, 453));
  EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvel"));
  const QList<QSize> icon_sizes = window->windowIcon().availableSizes();
  EXPECT_TRUE(icon_sizes.contains(QSize(16, 16)) && icon_sizes.contains(QSize(32, 32)));
  const QImage image = grab_image(*window);
  EXPECT_EQ(pixel_at(image, {1000, 597}), kBlackPixel);  // the bottom-right corner, where nothing stands
  EXPECT_EQ(pixel_at(image, {250, 300}), kBlackPixel);   // inside the U of the track
}

// The icon the window carries is the packaged images' pixels, colour and transparency alike (as
// a pixmap keeps them, premultiplied by their opacity).
TEST_F(WindowTest, IconIsThePackagedImages) {
  const auto pixels_of = [](const QImage& image) {
    std::vector<QRgb> pixels;
    const QImage kept = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kept.height(); ++y) {
      for (int x = 0; x < kept.width(); ++x) pixels.push_back(kept.pixel(x, y));
    }
    return pixels;
  };
  for (const int size : {16, 32}) {
    const QImage packaged(QStringLiteral(QUORVEL_ICON_DIR "/quorvel-%1.png").arg(size));
    ASSERT_EQ(packaged.size(), QSize(size, size));
    const QImage carried = window->windowIcon().pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(carried.size(), QSize(size, size));
    EXPECT_EQ(pixels_of(carried), pixels_of(packaged)) << size;
  }
}

// The stand-in faces keep the weights, italics and pixel sizes of the layout's fonts.
TEST_F(WindowTest, FontsKeepTheirSizesWeightsAndItalics) {
  struct Expected {
    FontRole role;
    int pixels;
    int weight;
    bool italic;
  };
  const Expected fonts[] = {
      {FontRole::cell, 13, QFont::Bold, false},        {FontRole::status, 16, QFont::Bold, false},
      {FontRole::sign, 19, QFont::Bold, false},        {FontRole::attribution, 19, QFont::Black, true},
      {FontRole::title, 64, QFont::Black, true},       {FontRole::window_default, 11, QFont::Normal, false},
  };
  for (const Expected& e : fonts) {
    SCOPED_TRACE(::testing::Message() << "font role " << static_cast<int>(e.role));
    const QFontInfo info(font_for(e.role));
    EXPECT_EQ(info.pixelSize(), e.pixels);
    EXPECT_EQ(info.weight(), e.weight) << info.family().toStdString();
    EXPECT_EQ(info.italic(), e.italic) << info.family().toStdString();
  }
  EXPECT_EQ(window->button(Button::start).font(), font_for(FontRole::window_default));
}

// In the stand-in faces every fixed caption fits its label, so none is cut off at the edges; the
// page's attribution too, in the same Roboto face the page ships.
TEST(WindowFonts, FixedCaptionsFitTheirLabels) {
  std::vector<ElementLook> labels;
  for (int d = 0; d < kDecorCount; ++d) labels.push_back(decor_look(static_cast<Decor>(d), FrontEnd::window));
  labels.push_back(attribution_look(FrontEnd::page));
  for (const Family f : {Family::Lbltavoite1, Family::Lbllevelcomp, Family::Lblpeliloppu, Family::Lblscore1,
                         Family::Lbltime1, Family::Lbllevel1}) {
    labels.push_back(element_look(single(f)));
  }
  for (const ElementLook& look : labels) {
    if (look.kind != ElementKind::label) continue;
    const QString caption = QString::fromUtf8(look.caption.data(), static_cast<qsizetype>(look.caption.size()));
    SCOPED_TRACE(caption.toStdString());
    EXPECT_LE(QFontMetrics(font_for(look.font)).horizontalAdvance(caption), look.rect.width / kTwipsPerPixel);
  }
}

// A mouse click on a cell of the last revealed column highlights it in pure green.
TEST_F(WindowTest, ClickOnACellHighlightsIt) {
  click_button(*window, Button::start);
  const Lane lane = route_lane(state().level);
  click_cell(*window, lane, state().level);
  EXPECT_EQ(model().back_colour(playable_cell(lane, state().level)), kPureGreen);
  const Rect cell = cell_rect(lane, state().level);
  const QPoint left_edge(cell.left / kTwipsPerPixel + 1, cell_centre(lane, state().level).y());
  EXPECT_EQ(pixel_at(grab_image(*window), left_edge), kGreenPixel);
}

// Alt and the underlined letter press a shown button; the key of a hidden one does nothing.
TEST_F(WindowTest, AccessKeysPressOnlyShownButtons) {
  for (const char hidden_key : {'c', 'q', 'n'}) press_access_key(*window, hidden_key);
  EXPECT_EQ(shown_phase(), Phase::idle);
  EXPECT_EQ(state().level, 0);

  press_access_key(*window, 's');
  EXPECT_EQ(shown_phase(), Phase::playing);
  EXPECT_EQ(state().level, 1);

  press_access_key(*window, 'c');  // "&Continue" is hidden while the level is played
  press_access_key(*window, 's');  // and so is "&Start"
  EXPECT_EQ(shown_phase(), Phase::playing);
  EXPECT_EQ(state().level, 1);

  press_access_key(*window, 'q');
  EXPECT_EQ(shown_phase(), Phase::ended);
  expect_widgets_agree_with_model();
}

// An access key clicks its button a moment after the key; if the level ends in that moment and
// hides the button, the late click does nothing.
TEST_F(WindowTest, LateClickOfAButtonHiddenMeanwhileDoesNothing) {
  press_access_key(*window, 's');
  QTest::keyClick(window.get(), 'q', Qt::AltModifier);  // "&Quit" goes down, its click pending
  ASSERT_TRUE(window->button(Button::quit).isDown());
  pass_time(1000.0 * kSecondsPerLevel);  // every second of the level falls due
  ASSERT_EQ(shown_phase(), Phase::ended);
  ASSERT_TRUE(model().visible(single(Family::Lbltime2)));  // the time-out leaves the time shown
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->button(Button::quit).isDown(); }, 2000));
  // A "&Quit" handled now would hide the time labels.
  EXPECT_TRUE(model().visible(single(Family::Lbltime2)));
  EXPECT_EQ(shown_phase(), Phase::ended);
}

// A hidden cell takes no click: neither a column beyond the level nor a cell under the overlay.
TEST_F(WindowTest, HiddenCellsTakeNoClicks) {
  click_cell(*window, Lane::b, 5);  // the decorative board hides every playable cell
  click_button(*window, Button::start);
  click_cell(*window, Lane::a, 2);  // column 2 is not revealed at level 1
  click_cell(*window, Lane::b, 44);
  for (int column = 0; column < kColumns; ++column) EXPECT_EQ(state().clicked[static_cast<std::size_t>(column)], 0);
  EXPECT_EQ(model().caption(single(Family::Lbltotal1)), element_look(single(Family::Lbltotal1)).caption);

  click_button(*window, Button::quit);
  click_cell(*window, route_lane(0), 0);  // the solution overlay lies over hidden cells
  EXPECT_EQ(model().back_colour(playable_cell(route_lane(0), 0)), kButtonFace);
  EXPECT_EQ(state().clicked[0], 0);
}

// A click is a press and a release of the left button on the same cell; a press dragged to
// another cell, or the right button, clicks nothing.
TEST_F(WindowTest, AClickNeedsPressAndReleaseOnTheSameCell) {
  click_button(*window, Button::start);
  BoardView& view = window->board_view();
  const Lane lane = route_lane(1);
  const ElementId cell = playable_cell(lane, 1);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, cell_centre(lane, 1));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, cell_centre(off_route_lane(1), 1));
  QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, cell_centre(lane, 1));
  EXPECT_EQ(model().back_colour(cell), kButtonFace);
  EXPECT_EQ(state().clicked[1], 0);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, cell_centre(lane, 1));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, cell_centre(lane, 1) + QPoint(5, -5));
  EXPECT_EQ(model().back_colour(cell), kPureGreen);
}

// The second press of a double click makes no click of its own: double-clicking the cell that
// completes the level completes it once, adding the seconds left and not another 150.
TEST_F(WindowTest, ADoubleClickIsOneClick) {
  click_button(*window, Button::start);
  click_cell(*window, route_lane(1), 1);
  BoardView& view = window->board_view();
  const QPoint place = cell_centre(route_lane(0), 0);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, place);
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(place), QPointF(view.mapToGlobal(place)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &second);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, place);
  EXPECT_TRUE(model().visible(single(Family::Lbllevelcomp)));
  EXPECT_EQ(state().score, kSecondsPerLevel);
  EXPECT_EQ(model().caption(single(Family::Lblscore2)), " 150");
}

// After the last level both messages are shown where they overlap; "Game over!" lies over
// "Level completed!", and no stray piece of the lower message shows below the upper one.
TEST_F(WindowTest, GameOverCoversLevelCompletedCleanly) {
  ASSERT_TRUE(testing::play_to_level(*window, kLastLevel));
  click_route(*window);
  ASSERT_TRUE(model().visible(single(Family::Lbllevelcomp)));
  ASSERT_TRUE(model().visible(single(Family::Lblpeliloppu)));
  const QImage image = grab_image(*window);
  const ElementLook upper_look = element_look(single(Family::Lblpeliloppu));
  const screen::Rect upper = upper_look.rect;
  const screen::Rect lower = element_look(single(Family::Lbllevelcomp)).rect;
  const QRgb message_colour = resolve_colour(upper_look.fore, window->palette()).rgb() & 0xFFFFFFu;
  ASSERT_EQ(element_look(single(Family::Lbllevelcomp)).fore, upper_look.fore);  // one colour tells both
  int magenta_above = 0;
  int magenta_below = 0;
  for (int x = lower.left / kTwipsPerPixel; x < lower.right() / kTwipsPerPixel; ++x) {
    for (int y = upper.top / kTwipsPerPixel; y < lower.bottom() / kTwipsPerPixel; ++y) {
      if (pixel_at(image, {x, y}) != message_colour) continue;
      ++(y < upper.bottom() / kTwipsPerPixel ? magenta_above : magenta_below);
    }
  }
  EXPECT_GT(magenta_above, 0);  // "Game over!" is drawn
  EXPECT_EQ(magenta_below, 0);
}

// After "&Quit" the computer's route is drawn in red digits over the copied selection.
TEST_F(WindowTest, QuitShowsTheRouteInRedDigits) {
  click_button(*window, Button::start);
  click_cell(*window, route_lane(1), 1);
  click_button(*window, Button::quit);
  const QImage image = grab_image(*window);
  for (int column = 0; column <= state().level; ++column) {
    for (const Lane lane : kAllLanes) {
      SCOPED_TRACE(::testing::Message() << "lane " << lane_code(lane) << " column " << column);
      const bool on_route = lane == route_lane(column);
      EXPECT_EQ(model().element(overlay_cell(lane, column)).fore == kPureRed, on_route);
      const Rect r = cell_rect(lane, column);
      int red_pixels = 0;
      for (int y = r.top / kTwipsPerPixel; y < r.bottom() / kTwipsPerPixel; ++y) {
        for (int x = r.left / kTwipsPerPixel; x < r.right() / kTwipsPerPixel; ++x) {
          if (pixel_at(image, {x, y}) == kRedPixel) ++red_pixels;
        }
      }
      EXPECT_EQ(red_pixels > 0, on_route);
    }
  }
  // The highlighted route cell keeps its green under the red digit.
  const Rect chosen = cell_rect(route_lane(1), 1);
  EXPECT_EQ(pixel_at(image, {chosen.left / kTwipsPerPixel + 1, chosen.top / kTwipsPerPixel + 1}), kGreenPixel);
}

// Through a whole game the buttons and Tmr2 follow the model in every phase.
TEST_F(WindowTest, WidgetsFollowTheModelThroughAGame) {
  expect_widgets_agree_with_model();
  click_button(*window, Button::start);
  expect_widgets_agree_with_model();
  click_route(*window);
  ASSERT_EQ(shown_phase(), Phase::completed);
  expect_widgets_agree_with_model();
  click_button(*window, Button::cont);
  ASSERT_EQ(state().level, 2);
  expect_widgets_agree_with_model();
  click_button(*window, Button::quit);
  ASSERT_EQ(shown_phase(), Phase::ended);
  expect_widgets_agree_with_model();
  click_button(*window, Button::newgame);
  ASSERT_EQ(shown_phase(), Phase::idle);
  expect_widgets_agree_with_model();
}

// Tab moves through the shown buttons in the order Cmdstart, Cmdcont, Cmdquit, Cmdnew, and on to
// the board only while a level is played: between levels no key of the board does anything
// there. Shift+Tab goes back the same way.
TEST_F(WindowTest, TabSkipsHiddenButtonsAndTheBoardBetweenLevels) {
  click_button(*window, Button::start);
  window->button(Button::quit).setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &window->board_view());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::quit));

  click_route(*window);
  ASSERT_EQ(shown_phase(), Phase::completed);
  window->button(Button::cont).setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::quit));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::cont));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::quit));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::cont));
}

// Tmr2 is armed for the next second, a second ahead, while a level is played; between games
// nothing wakes the program up.
TEST_F(WindowTest, OnlyTheCountdownTicksAndOnlyDuringPlay) {
  const auto timers_of = [](const QObject& object) {
    return QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject*>(&object)).size();
  };
  std::vector<const QObject*> objects{window.get(), &window->countdown_timer()};
  for (const QObject* child : window->findChildren<QObject*>()) objects.push_back(child);
  for (const QObject* object : objects) EXPECT_EQ(timers_of(*object), 0) << object->metaObject()->className();

  click_button(*window, Button::start);
  EXPECT_EQ(window->countdown_timer().interval(), 1000);
  EXPECT_EQ(window->countdown_timer().timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(window->countdown_timer().isActive());
  // A second goes by and Tmr2 fires; the countdown shows it.
  pass_time(1000);
  EXPECT_EQ(model().caption(single(Family::Lbltime2)), " 149");
  click_button(*window, Button::quit);
  EXPECT_FALSE(window->countdown_timer().isActive());
}

// The event loop held up for 2.5 s in the middle of a level (a loaded machine, a suspend): once it
// runs again, the clock has counted every second since the level started, not one late tick.
TEST_F(WindowTest, ABlockedEventLoopLosesNoSecond) {
  click_button(*window, Button::start);  // the level starts at 0 ms of the countdown's clock
  pass_time(1000);
  ASSERT_EQ(state().timeleft, kSecondsPerLevel - 1);
  now_ms += 2500;  // the event loop is held up, and Tmr2 fires only once it runs again
  const auto due = [&] { return static_cast<int>(now_ms / 1000); };
  const int due_before = due();
  fire_countdown_timer(*window);
  const int counted = kSecondsPerLevel - state().timeleft;
  EXPECT_GE(counted, due_before);
  EXPECT_LE(counted, due());
  EXPECT_GE(counted, 3);
  EXPECT_TRUE(window->countdown_timer().isActive());
}

// A second that reaches the window after the countdown stopped (a timer event already on its way
// when the level was completed) goes through the player gate and counts for nothing.
TEST_F(WindowTest, ASecondAfterTheCountdownStoppedCountsForNothing) {
  click_button(*window, Button::start);
  click_route(*window);
  ASSERT_EQ(shown_phase(), Phase::completed);
  const std::int16_t timeleft = state().timeleft;
  const std::string shown(model().caption(single(Family::Lbltime2)));
  now_ms += 1000;
  auto& tmr2 = const_cast<QTimer&>(window->countdown_timer());
  ASSERT_TRUE(QMetaObject::invokeMethod(&tmr2, "timeout", Qt::DirectConnection));
  EXPECT_EQ(state().timeleft, timeleft);
  EXPECT_EQ(model().caption(single(Family::Lbltime2)), shown);
}

// A one-pixel line is one logical pixel wide in whole device pixels (1 at ratio 1, 2 at 1.5 and 2,
// 3 at 3) at full colour, with black right above and below: the arrow's shaft and a connector
// line keep the board's weight and stay sharp at every pixel ratio.
TEST_F(WindowTest, LinesAreOneLogicalPixelWideAndSharpAtEveryPixelRatio) {
  struct Sample {
    const char* what;
    Segment segment;
    QRgb colour;
  };
  const Sample samples[] = {
      {"arrow shaft", decor_look(Decor::Line2, FrontEnd::window).segment, kGreenPixel},
      {"connector of gap 0, lane a to a", element_look(connector(3)).segment, kSilverPixel},
  };
  struct Ratio {
    qreal ratio;
    int rows;
  };
  for (const Ratio r : {Ratio{1.0, 1}, Ratio{1.5, 2}, Ratio{2.0, 2}, Ratio{3.0, 3}}) {
    QImage image(QSize(kWindowWidth, kWindowHeight) * r.ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(r.ratio);
    window->board_view().render(&image);
    for (const Sample& sample : samples) {
      SCOPED_TRACE(::testing::Message() << sample.what << " at pixel ratio " << r.ratio);
      ASSERT_EQ(sample.segment.from.y, sample.segment.to.y);  // horizontal
      const auto x = static_cast<int>((sample.segment.from.x + sample.segment.to.x) / 2 / kTwipsPerPixel * r.ratio);
      const auto row = static_cast<int>(std::floor(twips_to_pixels(sample.segment.from.y) * r.ratio));
      for (int k = 0; k < r.rows; ++k) EXPECT_EQ(image.pixel(x, row + k) & 0xFFFFFFu, sample.colour) << "row " << k;
      EXPECT_EQ(image.pixel(x, row - 1) & 0xFFFFFFu, kBlackPixel);
      EXPECT_EQ(image.pixel(x, row + r.rows) & 0xFFFFFFu, kBlackPixel);
    }
  }
}

// The same on the window as the screen shows it: under QT_SCALE_FACTOR=2 (a test of its own) a
// connector line is exactly two device pixels high, at ratio 1 exactly one.
TEST_F(WindowTest, ConnectorLineHeightFollowsTheScreensPixelRatio) {
  const QImage image = grab_image(*window);
  const qreal ratio = image.devicePixelRatio();
  const int rows = ratio < 1.25 ? 1 : static_cast<int>(std::lround(ratio));
  const Segment line = element_look(connector(3)).segment;
  const auto x = static_cast<int>(twips_to_pixels((line.from.x + line.to.x) / 2) * ratio);
  // The rows around the line, away from the other lines of its gap that cross the same column.
  const auto row = static_cast<int>(std::floor(twips_to_pixels(line.from.y) * ratio));
  int silver_rows = 0;
  for (int y = row - 4; y <= row + 4; ++y) silver_rows += (image.pixel(x, y) & 0xFFFFFFu) == kSilverPixel ? 1 : 0;
  EXPECT_EQ(silver_rows, rows) << "pixel ratio " << ratio;
}

// A click repaints only the elements it changed, not the whole board.
TEST_F(WindowTest, AClickRepaintsOnlyWhatChanged) {
  click_button(*window, Button::start);
  QApplication::processEvents();

  testing::PaintRecorder recorder;
  BoardView& view = window->board_view();
  view.installEventFilter(&recorder);
  const Lane lane = route_lane(1);
  click_cell(*window, lane, 1);
  QApplication::processEvents();
  view.removeEventFilter(&recorder);

  const QRegion expected = QRegion(to_qt_aligned(view.scene().bounds(playable_cell(lane, 1)))) +
                           to_qt_aligned(view.scene().bounds(single(Family::Lbltotal1)));
  EXPECT_FALSE(recorder.painted.isEmpty());
  EXPECT_TRUE((recorder.painted - expected).isEmpty());
}

}  // namespace
}  // namespace quorvel::qt
