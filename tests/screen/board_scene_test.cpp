// What the board paints, and what a point on it hits: the drawing list and hit tests of the
// shared layer, recorded without any toolkit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_scene.hpp"
#include "headless_driver.hpp"
#include "play.hpp"
#include "recording_host.hpp"
#include "recording_painter.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordedBoard;
using testing::Primitive;
using testing::RecordingPainter;


RecordingPainter paint_whole_window(const BoardScene& scene) {
  RecordingPainter painter;
  const PixelRect whole[] = {kWindowRect};
  scene.paint(whole, painter);
  return painter;
}

// The scene paints the attribution of the front end it was made for, and no other's.
TEST(DrawingList, EachFrontEndPaintsItsOwnAttribution) {
  HeadlessDriver d;
  const RecordingPainter window = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  const RecordingPainter page = paint_whole_window(BoardScene(d.board(), FrontEnd::page));
  EXPECT_GE(window.index_of_text("Made with C++ and Qt"), 0);
  EXPECT_EQ(window.index_of_text("Made with C++ and WebAssembly"), -1);
  EXPECT_GE(page.index_of_text("Made with C++ and WebAssembly"), 0);
  EXPECT_EQ(page.index_of_text("Made with C++ and Qt"), -1);
}

// A click on a cell repaints exactly that cell's place (and the total beside the track): the
// damage cleared to black, a pure green fill and the cell's caption over it, nothing else there.
TEST(DrawingList, AClickRepaintsTheCellGreenWithItsCaption) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  const BoardScene& scene = d.controller.scene();
  d.host.clear();
  const Lane lane = d.route(1);
  ASSERT_TRUE(d.controller.click(lane, 1));

  const ElementId cell = playable_cell(lane, 1);
  std::vector<PixelRect> expected{scene.bounds(cell), scene.bounds(single(Family::Lbltotal1))};
  EXPECT_EQ(d.host.repainted, expected);

  RecordingPainter painter;
  scene.paint(d.host.repainted, painter);
  const PixelRect place = to_pixels(cell_rect(lane, 1));
  const std::vector<Primitive> drawn = painter.within(place);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, Primitive::Kind::fill);
  EXPECT_EQ(drawn[0].colour, kBlack);
  EXPECT_EQ(drawn[1].kind, Primitive::Kind::fill);
  EXPECT_EQ(drawn[1].rect, place);
  EXPECT_EQ(drawn[1].colour, kPureGreen);
  EXPECT_EQ(drawn[2].kind, Primitive::Kind::text);
  EXPECT_EQ(drawn[2].rect, place);
  EXPECT_EQ(drawn[2].text, d.board().caption(cell));
  EXPECT_EQ(drawn[2].colour, kButtonText);
  EXPECT_EQ(drawn[2].font, FontRole::cell);
  EXPECT_EQ(drawn[2].align, Align::centre);
}

// After the last level both messages are shown where they overlap; "Game over!" is painted after,
// and so over, "Level completed!".
TEST(DrawingList, GameOverIsPaintedOverLevelCompletedAfterTheLastLevel) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, kLastLevel));
  ASSERT_TRUE(d.bot_complete_level());
  ASSERT_EQ(d.phase(), Phase::ended);

  const RecordingPainter painter = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  const int completed = painter.index_of_text("Level completed!");
  const int over = painter.index_of_text("Game over!");
  ASSERT_GE(completed, 0);
  EXPECT_GT(over, completed);
}

// Hidden elements produce nothing: between games the status row and the target are hidden, and
// during level 1 the cells of column 2 and beyond (playable and overlay alike) paint nothing.
TEST(DrawingList, HiddenElementsPaintNothing) {
  HeadlessDriver d;
  RecordingPainter idle = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  for (const char* caption : {"Score to count:", "Time :", "Level :", "Score :", "Game over!", "Level completed!"}) {
    EXPECT_EQ(idle.index_of_text(caption), -1) << caption;
  }

  ASSERT_TRUE(d.press(Button::start));
  const RecordingPainter playing = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  for (int column = 2; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      EXPECT_TRUE(playing.within(to_pixels(cell_rect(lane, column))).empty()) << column;
    }
  }
  EXPECT_GE(playing.index_of_text("Time :"), 0);
}

// The decorative board paints the overlay cells, with their random digits, and not the hidden
// playable cells that share their places.
TEST(DrawingList, DecorativeBoardPaintsTheOverlayCells) {
  HeadlessDriver d;
  const RecordingPainter painter = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      SCOPED_TRACE(::testing::Message() << "lane " << lane_code(lane) << " column " << column);
      const std::vector<Primitive> drawn = painter.within(to_pixels(cell_rect(lane, column)));
      ASSERT_EQ(drawn.size(), 2u);
      const ElementState& overlay = d.board().element(overlay_cell(lane, column));
      EXPECT_EQ(drawn[0].colour, overlay.back);
      EXPECT_EQ(drawn[1].text, overlay.caption);
      EXPECT_EQ(drawn[1].colour, kButtonText);
    }
  }
}

// The solution overlay marks the computer's route by a shape as well as by its red digits: every
// cell of it, on a green highlight or not, gets the bar and its edge below its caption, in whole
// logical pixels inside its place; a cell only the player took, or neither took, gets nothing.
TEST(DrawingList, SolutionMarksTheComputersRouteAlone) {
  HeadlessDriver d;
  ASSERT_TRUE(play::to_level(d, 6));
  play::click_route(d, 4);  // columns 6 to 4 on both routes
  const auto on_route = [&](int column) { return play::route_lane(d.state(), column); };
  // Column 3 in a lane the computer's route does not take there, next to the player's column 4:
  // lane b neighbours every lane; else the lane of column 4 when it is not b, or a.
  Lane player_only = Lane::b;
  if (on_route(3) == Lane::b) player_only = on_route(4) == Lane::c ? Lane::c : Lane::a;
  ASSERT_TRUE(d.click(player_only, 3));
  ASSERT_TRUE(shows_selected(d.board().element(playable_cell(player_only, 3)).back));
  ASSERT_TRUE(d.press(Button::quit));

  const RecordingPainter painter = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  for (int column = 0; column <= d.state().level; ++column) {
    for (const Lane lane : kAllLanes) {
      SCOPED_TRACE(::testing::Message() << "lane " << lane_code(lane) << " column " << column);
      const PixelRect place = to_pixels(cell_rect(lane, column));
      const std::vector<Primitive> drawn = painter.within(place);
      const bool marked = lane == on_route(column);
      ASSERT_EQ(drawn.size(), marked ? 4u : 2u);
      EXPECT_EQ(drawn[0].colour, d.board().element(overlay_cell(lane, column)).back);
      EXPECT_EQ(drawn[1].kind, Primitive::Kind::text);
      if (!marked) continue;
      EXPECT_EQ(drawn[1].colour, kPureRed);
      const Primitive& bar = drawn[2];
      const Primitive& edge = drawn[3];
      EXPECT_EQ(bar.kind, Primitive::Kind::fill);
      EXPECT_EQ(bar.colour, kBlack);
      EXPECT_EQ(edge.kind, Primitive::Kind::fill);
      EXPECT_EQ(edge.colour, kWhite);
      EXPECT_EQ(edge.rect.y, bar.rect.bottom());  // the edge right below the bar
      EXPECT_EQ(edge.rect.x, bar.rect.x);
      EXPECT_EQ(edge.rect.width, bar.rect.width);
      for (const PixelRect& r : {bar.rect, edge.rect}) {
        EXPECT_EQ(r, (PixelRect{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)}));
      }
      // Below the digits, which stand on a baseline 12 logical pixels below the cell's top, with
      // a row to spare, and inside the cell.
      EXPECT_GE(bar.rect.y - place.y, 13);
      EXPECT_LE(edge.rect.bottom(), place.bottom() - 1);
    }
  }
}

// Lines are drawn from the element tables' end points, connectors included, and only the shown ones.
TEST(DrawingList, RevealedLevelDrawsOnlyItsConnectorLines) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const RecordingPainter painter = paint_whole_window(BoardScene(d.board(), FrontEnd::window));
  const auto silver_lines = std::count_if(painter.primitives.begin(), painter.primitives.end(), [](const Primitive& p) {
    return p.kind == Primitive::Kind::line && p.colour == kSilver;
  });
  EXPECT_EQ(silver_lines, last_line_of_level(kFirstLevel) + 1);
}

// The cursor's frame: whole-pixel yellow strips around the cell with a black ring between, drawn
// over everything else, the same on a neutral and a highlighted cell; nothing of it without a
// cursor, on a hidden cell, or where the damage does not reach.
TEST(DrawingList, CursorFrameSurroundsTheCellOverEverythingElse) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const BoardScene scene(d.board(), FrontEnd::window);
  const CellRef cell{Lane::a, 1};  // gap 0's sign and the connector lines end at it
  const PixelRect place = to_pixels(cell_rect(cell.lane, cell.column));
  const PixelRect frame = scene.cursor_bounds(cell);
  EXPECT_EQ(frame, (PixelRect{place.x - 3, place.y - 3, place.width + 6, place.height + 6}));

  const auto frame_fills = [&](const RecordingPainter& painter, Colour colour) {
    double area = 0;
    for (const Primitive& p : painter.within(frame)) {
      if (p.kind != Primitive::Kind::fill || p.colour != colour) continue;
      EXPECT_EQ(p.rect.x, std::floor(p.rect.x));
      EXPECT_EQ(p.rect.width, std::floor(p.rect.width));
      area += p.rect.width * p.rect.height;
    }
    return area;
  };
  const auto ring_area = [](double inner, double outer) { return outer * outer - inner * inner; };
  const std::vector<PixelRect> whole{kWindowRect};
  for (const bool highlighted : {false, true}) {
    SCOPED_TRACE(highlighted ? "highlighted cell" : "neutral cell");
    if (highlighted) {
      ASSERT_TRUE(d.click(cell.lane, cell.column));
    }
    RecordingPainter painter;
    scene.paint(whole, painter, {cell});
    EXPECT_EQ(frame_fills(painter, BoardScene::kCursorColour), ring_area(19, 23));
    EXPECT_EQ(frame_fills(painter, kBlack), ring_area(17, 19));
    // The frame comes last: nothing painted after it.
    const Primitive& last = painter.primitives.back();
    EXPECT_EQ(last.kind, Primitive::Kind::fill);
    EXPECT_EQ(last.colour, BoardScene::kCursorColour);
  }

  RecordingPainter without;
  scene.paint(whole, without);
  EXPECT_EQ(frame_fills(without, BoardScene::kCursorColour), 0);
  RecordingPainter elsewhere;
  const std::vector<PixelRect> far_away{{600, 400, 10, 10}};
  scene.paint(far_away, elsewhere, {cell});
  EXPECT_EQ(frame_fills(elsewhere, BoardScene::kCursorColour), 0);
  RecordingPainter hidden;
  scene.paint(whole, hidden, {CellRef{Lane::a, 2}});  // column 2 is not shown at level 1
  EXPECT_EQ(frame_fills(hidden, BoardScene::kCursorColour), 0);
}

// The uppermost visible label under a point takes the click: a sign drawn over a cell's corner
// keeps it, a connector line ending on a cell does not (lines take no clicks), black between
// cells is nothing, and a hidden playable cell under a shown overlay cell is not hit.
TEST(HitTest, UppermostVisibleLabelTakesThePoint) {
  HeadlessDriver d;
  const BoardScene idle(d.board(), FrontEnd::window);
  const PixelRect cell = to_pixels(cell_rect(Lane::b, 5));
  const PixelPoint middle{cell.x + cell.width / 2, cell.y + cell.height / 2};
  EXPECT_EQ(idle.playable_cell_at(middle), std::nullopt);
  ASSERT_TRUE(idle.label_at(middle).has_value());
  EXPECT_EQ(idle.label_at(middle)->element, overlay_cell(Lane::b, 5));

  ASSERT_TRUE(d.press(Button::start));
  const BoardScene playing(d.board(), FrontEnd::window);
  // Column 1's lane-a cell starts at pixel (168, 184); gap 0's outer sign covers its top-left pixel.
  EXPECT_EQ(playing.playable_cell_at({168, 184}), std::nullopt);
  EXPECT_EQ(playing.label_at({168, 184})->element, outer_sign(0));
  EXPECT_EQ(playing.playable_cell_at({169, 184}), playable_cell(Lane::a, 1));
  EXPECT_EQ(playing.playable_cell_at({168.9, 184.5}), std::nullopt);  // still the sign's pixel
  // Line1(3) ends on the same cell's left point, (168, 192).
  EXPECT_EQ(playing.playable_cell_at({168, 192}), playable_cell(Lane::a, 1));
  EXPECT_EQ(playing.label_at({160, 192}), std::nullopt);  // black between two cells
}

// A fingertip takes the nearest shown playable cell within half the gap to the next one, never
// a hidden one or one under an overlay. At level 1 only columns 0 and 1 are shown; lane a's cells
// of columns 0, 1 and 2 stand at x 128, 168 and 208, lanes a, b, c at y 184, 224 and 264, each
// 17 pixels square, 23 apart.
TEST(HitTest, ATouchTakesTheNearestShownCellWithinReach) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const BoardScene scene(d.board(), FrontEnd::window);
  const double reach = 11.5;
  struct Case {
    const char* what;
    PixelPoint point;
    std::optional<ElementId> cell;
  };
  const std::vector<Case> cases{
      {"on the cell", {176.5, 192.5}, playable_cell(Lane::a, 1)},
      {"10 pixels left of it", {158, 192}, playable_cell(Lane::a, 1)},
      {"10 pixels right of it", {195, 192}, playable_cell(Lane::a, 1)},
      {"10 pixels below lane b's", {176, 251}, playable_cell(Lane::b, 1)},
      {"diagonally off a corner", {188, 246}, playable_cell(Lane::b, 1)},
      {"on the sign over its corner", {165, 182}, playable_cell(Lane::a, 1)},
      {"midway between two: the earlier column", {156.5, 192}, playable_cell(Lane::a, 0)},
      {"12 pixels beside any shown cell", {197, 192}, std::nullopt},
      {"beside a hidden cell of column 2", {205, 192}, std::nullopt},
      {"on a hidden cell", {216, 192}, std::nullopt},
      {"far from the track", {500, 100}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(scene.nearest_playable_cell(c.point, reach), c.cell) << c.what;

  // Between games the overlay cells cover the track: nothing near them takes a touch.
  HeadlessDriver idle_driver;
  const BoardScene idle(idle_driver.board(), FrontEnd::window);
  const PixelRect b5 = to_pixels(cell_rect(Lane::b, 5));
  EXPECT_EQ(idle.nearest_playable_cell({b5.x + 8, b5.y + 8}, reach), std::nullopt);
  EXPECT_EQ(idle.nearest_playable_cell({b5.x - 5, b5.y + 8}, reach), std::nullopt);
}

}  // namespace
}  // namespace quorvel::screen
