// The keyboard cursor: where each key takes it along the track, the clicks it delivers through
// the player gate, and when it shows.
#include <gtest/gtest.h>

#include <string>

#include "board_cursor.hpp"
#include "gated_game.hpp"
#include "headless_driver.hpp"
#include "play.hpp"

namespace quorvel::screen {
namespace {

std::string where(CellRef cell) {
  return std::string("lane ") + lane_letter(cell.lane) + " column " +
         std::to_string(cell.column);
}

// A game played by keys: the buttons pressed through the cursor, as the window presses them.
class CursorTest : public ::testing::Test {
 protected:
  // Plays up to `level` and stands there, the cursor where the level put it.
  void play_to(int level) { ASSERT_TRUE(play::to_level(*this, level)); }
 public:
  // The player play::to_level drives: the buttons through the cursor, the cells by mouse.
  bool press(Button button) { return cursor.press(button).delivered; }
  bool click(Lane lane, int column) { return d.click(lane, column); }
  const GameState& state() const { return d.state(); }

 protected:
  // Puts the cursor on a cell, shown, by keys alone: Home or End and then arrows along the lane.
  void stand_on(CellRef cell) {
    cursor.key(BoardKey::end);
    for (int step = 0; step < kLanes && cursor.position().lane != cell.lane; ++step) {
      cursor.key(lane_code(cell.lane) > lane_code(cursor.position().lane) ? BoardKey::down : BoardKey::up);
    }
    ASSERT_EQ(cursor.position(), (CellRef{cell.lane, 0}));
    // Column 0 to `column`: the arrow that leads away from column 0 on the cell's stretch.
    while (cursor.position().column < cell.column) {
      const int column = cursor.position().column;
      const BoardKey away = column < 19 ? BoardKey::right : column < 23 ? BoardKey::down : BoardKey::left;
      const CellRef before = cursor.position();
      cursor.key(away);
      ASSERT_NE(cursor.position(), before) << "stuck at " << where(before);
    }
    ASSERT_EQ(cursor.position(), cell);
  }
  bool green(CellRef cell) const { return d.board().back_colour(playable_cell(cell)) == kPureGreen; }

  testing::GatedGame d;
  BoardCursor cursor{d.gate};
};

// With the whole track shown, every arrow goes to the nearest cell that way on screen: along the
// top run Left goes toward column 0 and Up and Down change lanes, on the right side Up goes
// toward column 0, along the bottom run Right does; round both corners the lane is kept. Where
// no cell of the track lies that way the cursor stays: it never jumps across the inside of the U.
TEST_F(CursorTest, ArrowsFollowTheTrack) {
  play_to(kLastLevel);
  struct Move {
    CellRef from;
    BoardKey key;
    CellRef to;
  };
  using enum Lane;
  const Move moves[] = {
      // The top run.
      {{b, 5}, BoardKey::left, {b, 4}},     {{b, 5}, BoardKey::right, {b, 6}},
      {{b, 5}, BoardKey::up, {a, 5}},       {{b, 5}, BoardKey::down, {c, 5}},
      {{a, 5}, BoardKey::up, {a, 5}},       {{c, 5}, BoardKey::down, {c, 5}},
      {{b, 0}, BoardKey::left, {b, 0}},     {{c, 5}, BoardKey::down, {c, 5}},   // not across the U
      // The top corner.
      {{b, 18}, BoardKey::right, {b, 19}},  {{c, 18}, BoardKey::right, {c, 19}},
      {{b, 19}, BoardKey::left, {b, 18}},   {{a, 19}, BoardKey::left, {a, 18}},
      {{b, 19}, BoardKey::down, {b, 20}},   {{a, 19}, BoardKey::down, {a, 20}},
      {{b, 20}, BoardKey::up, {b, 19}},     {{a, 20}, BoardKey::up, {a, 19}},
      {{c, 20}, BoardKey::up, {c, 19}},
      // The right side.
      {{b, 21}, BoardKey::up, {b, 20}},     {{b, 21}, BoardKey::down, {b, 22}},
      {{b, 21}, BoardKey::left, {c, 21}},   {{b, 21}, BoardKey::right, {a, 21}},
      {{a, 21}, BoardKey::right, {a, 21}},  {{c, 21}, BoardKey::left, {c, 21}},
      // The bottom corner.
      {{b, 22}, BoardKey::down, {b, 23}},   {{a, 22}, BoardKey::down, {a, 23}},
      {{b, 23}, BoardKey::up, {b, 22}},     {{a, 23}, BoardKey::up, {a, 22}},
      {{b, 23}, BoardKey::left, {b, 24}},   {{a, 23}, BoardKey::left, {a, 24}},
      {{c, 23}, BoardKey::left, {c, 24}},   {{b, 24}, BoardKey::right, {b, 23}},
      {{a, 24}, BoardKey::right, {a, 23}},
      // The bottom run.
      {{b, 30}, BoardKey::right, {b, 29}},  {{b, 30}, BoardKey::left, {b, 31}},
      {{b, 30}, BoardKey::up, {c, 30}},     {{b, 30}, BoardKey::down, {a, 30}},
      {{a, 30}, BoardKey::down, {a, 30}},   {{b, 44}, BoardKey::left, {b, 44}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(where(m.from) + ", key " + std::to_string(static_cast<int>(m.key)));
    stand_on(m.from);
    const KeyOutcome outcome = cursor.key(m.key);
    EXPECT_EQ(cursor.position(), m.to) << "went to " << where(cursor.position());
    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.moved, m.to != m.from);
    EXPECT_FALSE(outcome.clicked);
  }
}

// Hidden cells are never reached: the columns beyond the level, and every playable cell once the
// solution covers the board.
TEST_F(CursorTest, HiddenCellsAreNeverReached) {
  play_to(19);
  stand_on({Lane::b, 19});
  cursor.key(BoardKey::down);  // lane b of column 20 is not shown at level 19
  EXPECT_EQ(cursor.position(), (CellRef{Lane::c, 19}));
  cursor.key(BoardKey::down);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::c, 19}));

  ASSERT_TRUE(cursor.press(Button::quit).delivered);
  for (const BoardKey key : {BoardKey::left, BoardKey::up, BoardKey::home, BoardKey::end, BoardKey::lane_a}) {
    const KeyOutcome outcome = cursor.key(key);
    EXPECT_EQ(cursor.position(), (CellRef{Lane::c, 19}));
    EXPECT_FALSE(outcome.clicked);
  }
  EXPECT_FALSE(d.gate.can_click(Lane::c, 19));
}

// A level starts with the cursor hidden on lane b of column `level`; the first arrow shows it
// there without moving it, Home and End take it to column `level` and 0 in its lane, and the
// status key neither shows nor moves it. A mouse click hides it where it stands.
TEST_F(CursorTest, ShowsOnTheFirstKeyAndStartsEachLevelOnLaneBOfTheLastColumn) {
  EXPECT_FALSE(cursor.press(Button::cont).delivered);  // hidden between games
  play_to(10);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::b, 10}));
  EXPECT_FALSE(cursor.framed());

  const KeyOutcome status = cursor.key(BoardKey::status);
  EXPECT_TRUE(status.status && status.handled);
  const KeyOutcome sign = cursor.key(BoardKey::sign);
  EXPECT_TRUE(sign.sign && sign.handled);
  EXPECT_FALSE(cursor.shown());

  // The first arrow shows the cursor and moves it, as every arrow does.
  const KeyOutcome first = cursor.key(BoardKey::up);
  EXPECT_TRUE(first.shown);
  EXPECT_TRUE(first.moved);
  EXPECT_EQ(cursor.framed(), (CellRef{Lane::a, 10}));
  EXPECT_FALSE(cursor.key(BoardKey::down).shown);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::b, 10}));
  cursor.key(BoardKey::up);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::a, 10}));
  cursor.key(BoardKey::end);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::a, 0}));
  cursor.key(BoardKey::home);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::a, 10}));

  cursor.hide();
  EXPECT_FALSE(cursor.framed());
  EXPECT_EQ(cursor.position(), (CellRef{Lane::a, 10}));
  // Space on a hidden cursor shows it and clicks where it stands.
  const KeyOutcome click = cursor.key(BoardKey::click);
  EXPECT_TRUE(click.shown);
  EXPECT_EQ(click.clicked, (CellRef{Lane::a, 10}));

  play::click_route(d);
  EXPECT_TRUE(cursor.press(Button::cont).level_started);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::b, 11}));
  EXPECT_FALSE(cursor.shown());
}

// Space, a second Space and Up with nothing else: lane b of column 1, then lane b of column 0
// (the cursor moved on by itself), completing level 1 when the route adds up; then lane a.
TEST_F(CursorTest, SpaceTwiceHighlightsLaneBOfColumnsOneAndZero) {
  play_to(1);
  const KeyOutcome first = cursor.key(BoardKey::click);
  EXPECT_EQ(first.clicked, (CellRef{Lane::b, 1}));
  EXPECT_TRUE(first.accepted && first.moved);
  EXPECT_TRUE(green({Lane::b, 1}));
  EXPECT_EQ(cursor.position(), (CellRef{Lane::b, 0}));
  const KeyOutcome second = cursor.key(BoardKey::click);
  EXPECT_TRUE(second.accepted);
  EXPECT_FALSE(second.moved);  // column 0 is the last
  EXPECT_TRUE(green({Lane::b, 0}));
  cursor.key(BoardKey::up);
  EXPECT_EQ(cursor.position(), (CellRef{Lane::a, 0}));
}

// Every key click leaves exactly the game and board that the same mouse click leaves, refusals
// included; an accepted click moves the cursor on, a refused one leaves it.
TEST_F(CursorTest, KeyClicksGiveExactlyWhatMouseClicksGive) {
  struct Step {
    BoardKey key;
    CellRef clicked;   // the cell the key clicks
    bool accepted;
    CellRef after;     // where the cursor stands then
  };
  using enum Lane;
  // Level 3; the cursor starts on lane b of column 3.
  const Step steps[] = {
      {BoardKey::lane_c, {c, 3}, true, {c, 2}},
      {BoardKey::lane_a, {a, 2}, false, {a, 2}},  // lane a after lane c: refused
      {BoardKey::lane_b, {b, 2}, true, {b, 1}},
      {BoardKey::click, {b, 1}, true, {b, 0}},
      {BoardKey::lane_c, {c, 0}, true, {c, 0}},
      {BoardKey::home, {}, false, {c, 3}},
      {BoardKey::click, {c, 3}, true, {c, 2}},    // the route starts over
      {BoardKey::end, {}, false, {c, 0}},
      {BoardKey::click, {c, 0}, false, {c, 0}},   // column 1 holds no highlight now
  };
  HeadlessDriver mouse;
  ASSERT_TRUE(play::to_level(mouse, 3));
  play_to(3);
  cursor.key(BoardKey::status);  // no key so far shows the cursor or clicks
  for (const Step& step : steps) {
    SCOPED_TRACE(where(step.clicked) + ", key " + std::to_string(static_cast<int>(step.key)));
    const KeyOutcome outcome = cursor.key(step.key);
    const bool clicks = step.key != BoardKey::home && step.key != BoardKey::end;
    EXPECT_EQ(outcome.clicked.has_value(), clicks);
    if (clicks) {
      EXPECT_EQ(*outcome.clicked, step.clicked);
      EXPECT_TRUE(mouse.click(step.clicked.lane, step.clicked.column));
    }
    EXPECT_EQ(outcome.accepted, step.accepted);
    EXPECT_EQ(cursor.position(), step.after) << "stands on " << where(cursor.position());
    EXPECT_EQ(d.state().clicked, mouse.state().clicked);
    EXPECT_EQ(d.state().total, mouse.state().total);
    for (int column = 0; column <= 3; ++column) {
      for (const Lane lane : kAllLanes) {
        EXPECT_EQ(d.board().back_colour(playable_cell(lane, column)),
                  mouse.board().back_colour(playable_cell(lane, column)));
      }
    }
    EXPECT_EQ(d.board().caption(single(Family::Lbltotal1)), mouse.board().caption(single(Family::Lbltotal1)));
  }
}

}  // namespace
}  // namespace quorvel::screen
