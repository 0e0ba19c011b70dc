// The board's fit into a room: the largest scale that keeps its shape and spans whole device
// pixels, centred on whole device pixels, and the window's sizes that follow from it.
#include "fit.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel::screen {
namespace {

constexpr double kRatios[] = {1, 1.25, 1.5, 2, 3};
constexpr WindowSize kRooms[] = {{640, 384},   {800, 600},   {1006, 603},  {1024, 768},  {1280, 720},
                                 {1366, 768},  {1500, 700},  {1904, 1036}, {1920, 1080}, {2560, 1440},
                                 {3840, 2160}, {3840, 1080}, {1006, 2000}};

bool whole(double device_pixels) { return std::abs(device_pixels - std::round(device_pixels)) < 1e-6; }

// In every room at every ratio the board fits whole, spans whole device pixels across, and one
// device pixel more across would not fit; it stands in the middle to within a logical pixel, on
// a whole device pixel.
TEST(FitTest, LargestWholeDevicePixelScaleCentredOnWholeDevicePixels) {
  for (const WindowSize room : kRooms) {
    for (const double ratio : kRatios) {
      SCOPED_TRACE(::testing::Message() << room.width << " x " << room.height << " at ratio " << ratio);
      const PixelRect area{0, 0, static_cast<double>(room.width), static_cast<double>(room.height)};
      const BoardFit fit = fit_board(area, ratio);
      const double across = kWindowWidth * fit.scale * ratio;
      EXPECT_TRUE(whole(across)) << across;
      EXPECT_LE(kWindowWidth * fit.scale, room.width + 1e-9);
      EXPECT_LE(kWindowHeight * fit.scale, room.height + 1e-9);
      const double wider = (across + 1) / (kWindowWidth * ratio);
      EXPECT_TRUE(kWindowWidth * wider > room.width + 1e-9 || kWindowHeight * wider > room.height + 1e-9);
      EXPECT_TRUE(whole(fit.offset.x * ratio) && whole(fit.offset.y * ratio));
      const PixelRect board = fit.board();
      EXPECT_LE(std::abs(board.x - (room.width - board.right())), 2.0);
      EXPECT_LE(std::abs(board.y - (room.height - board.bottom())), 2.0);
      EXPECT_GE(board.x, 0);
      EXPECT_GE(board.y, 0);
      EXPECT_LE(board.right(), room.width + 1.0 / ratio);
      EXPECT_LE(board.bottom(), room.height + 1.0 / ratio);
    }
  }
}

// Some rooms worked out by hand: the board's own size at scale 1, a full-screen 1920 x 1080, the
// page's room in a 1920 x 1080 viewport (its margin and "How to play" line taken off, placed
// below the margin), a fractional ratio's offset on a third of a pixel, and a room too small
// for one device pixel.
TEST(FitTest, KnownRooms) {
  struct Case {
    PixelRect room;
    double ratio;
    double across;  // device pixels
    PixelPoint offset;
  };
  const Case cases[] = {
      {{0, 0, 1006, 603}, 1, 1006, {0, 0}},
      {{0, 0, 1920, 1080}, 1, 1801, {60, 0}},
      {{8, 8, 1904, 1036}, 1, 1728, {96, 8}},
      {{0, 0, 1500, 700}, 1, 1167, {167, 0}},
      {{0, 0, 853, 480}, 1.5, 1201, {26, 0}},
      {{0, 0, 1366, 768}, 1.5, 1921, {130.0 / 3, 0}},
      {{0, 0, 3840, 2160}, 2, 7207, {118, 0}},
      {{0, 0, 1006, 2000}, 1, 1006, {0, 699}},
      {{0, 0, 0.2, 0.2}, 1, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.room.width << " x " << c.room.height << " at ratio " << c.ratio);
    const BoardFit fit = fit_board(c.room, c.ratio);
    EXPECT_DOUBLE_EQ(fit.scale, c.across / (kWindowWidth * c.ratio));
    EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-9);
    EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-9);
  }
}

// A point maps into the board and back; the fit's own board is its room place of the window.
TEST(FitTest, MapsBetweenRoomAndBoard) {
  const BoardFit fit = fit_board({0, 0, 1920, 1080}, 1);
  const PixelRect cell = fit.to_room({100, 200, 17, 17});
  EXPECT_DOUBLE_EQ(cell.x, 60 + 100 * fit.scale);
  EXPECT_DOUBLE_EQ(cell.width, 17 * fit.scale);
  const PixelPoint back = fit.to_board(PixelPoint{cell.x, cell.y});
  EXPECT_NEAR(back.x, 100, 1e-9);
  EXPECT_NEAR(back.y, 200, 1e-9);
}

// The window opens at the board's own size where it fits, else at the largest scale that does,
// and is never made smaller than the board at three quarters, unless the screen is smaller still.
TEST(FitTest, WindowSizes) {
  EXPECT_EQ(smallest_window(), (WindowSize{755, 453}));
  struct Case {
    double width, height, ratio;
    WindowSize opening, minimum;
  };
  const Case cases[] = {
      {1920, 1080, 1, {1006, 603}, {755, 453}},
      {1006, 603, 1, {1006, 603}, {755, 453}},
      {853, 480, 1.5, {801, 480}, {755, 453}},   // 1280 x 720 at 150 %
      {1024, 576, 1.25, {961, 576}, {755, 453}},  // 1280 x 720 at 125 %
      {700, 400, 1, {667, 400}, {667, 400}},      // a screen smaller than the smallest window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at ratio " << c.ratio);
    const WindowSize opening = opening_window(c.width, c.height, c.ratio);
    EXPECT_EQ(opening, c.opening);
    EXPECT_LE(opening.width, c.width);
    EXPECT_LE(opening.height, c.height);
    EXPECT_EQ(minimum_window(c.width, c.height, c.ratio), c.minimum);
    // The board fits the window it opens in at the scale it opened for.
    const BoardFit fit =
        fit_board({0, 0, static_cast<double>(opening.width), static_cast<double>(opening.height)}, c.ratio);
    EXPECT_LE(fit.board().right(), opening.width + 1e-9);
  }
}

}  // namespace
}  // namespace quorvel::screen
