// The paused level: P and the Pause key pause a level being played and go on from it, the clock
// stands still to the millisecond meanwhile, the covered board takes nothing, and nothing goes on
// by itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordedBoard;

// A level started at 10 s on the hand clock, then the pauses and the timer's arrivals: the seconds
// left after all of them, and the delay the timer was last armed with (-1 disarmed).
TEST(BoardControllerPause, TheClockCountsOnlyTheTimeUnpaused) {
  enum class Op { pause_key, away, enter, fire };
  struct Step {
    Op op;
    double at_ms;
    double armed;  // the timer's delay after the step; -1 for none
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int timeleft;
  };
  const std::vector<Case> cases{
      {"paused 0.4 s into a second, the next falls due 0.6 s after going on",
       {{Op::pause_key, 10400, -1}, {Op::pause_key, 15000, 600}, {Op::fire, 15599, 1}, {Op::fire, 15600, 1000}},
       149},
      {"a timer arriving while paused counts nothing and arms nothing",
       {{Op::pause_key, 10500, -1}, {Op::fire, 11000, -1}, {Op::fire, 60000, -1}, {Op::enter, 61000, 500},
        {Op::fire, 61500, 1000}},
       149},
      {"a second due but not yet counted when the pause comes is counted at the pause",
       {{Op::away, 11700, -1}, {Op::pause_key, 20000, 300}, {Op::fire, 20300, 1000}},
       148},
      {"many pauses lose no second and count none twice",
       {{Op::pause_key, 10250, -1}, {Op::pause_key, 10500, 750}, {Op::pause_key, 10750, -1},
        {Op::pause_key, 11000, 500}, {Op::pause_key, 11250, -1}, {Op::pause_key, 11500, 250},
        {Op::fire, 11749, 1}, {Op::fire, 11750, 1000}, {Op::fire, 12750, 1000}},
       148},
      {"an automatic pause, then the player's key goes on",
       {{Op::away, 10100, -1}, {Op::away, 12000, -1}, {Op::pause_key, 14000, 900}, {Op::fire, 14900, 1000}},
       149},
  };
  for (const Case& c : cases) {
    RecordedBoard d;
    d.now_ms = 10000;
    ASSERT_TRUE(d.controller.press(Button::start));
    for (const Step& step : c.steps) {
      d.now_ms = step.at_ms;
      switch (step.op) {
        case Op::pause_key: EXPECT_TRUE(d.controller.pause_key()) << c.what; break;
        case Op::away: d.controller.player_away(); break;
        case Op::enter: EXPECT_TRUE(d.controller.key(BoardKey::click)) << c.what; break;
        case Op::fire: d.controller.countdown_fired(); break;
      }
      EXPECT_DOUBLE_EQ(d.host.armed, step.armed) << c.what << " at " << step.at_ms;
    }
    EXPECT_FALSE(d.controller.paused()) << c.what;
    EXPECT_EQ(d.state().timeleft, c.timeleft) << c.what;
  }
}

// The pause in the last second: the level's end comes as late as the pause was long, and then
// the game is over with no pause left over.
TEST(BoardControllerPause, APauseInTheLastSecond) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  d.now_ms = 149000;
  d.controller.countdown_fired();
  ASSERT_EQ(d.state().timeleft, 1);
  d.now_ms = 149900;
  ASSERT_TRUE(d.controller.pause_key());
  d.now_ms = 400000;
  ASSERT_TRUE(d.controller.pause_key());
  EXPECT_DOUBLE_EQ(d.host.armed, 100);
  d.now_ms = 400099;
  EXPECT_EQ(d.controller.countdown_fired(), 0);
  d.now_ms = 400100;
  EXPECT_EQ(d.controller.countdown_fired(), 1);
  EXPECT_EQ(d.controller.phase(), Phase::ended);
  EXPECT_FALSE(d.controller.paused());
  EXPECT_FALSE(d.controller.pause_key());
}

// P and Pause belong to a level being played: in every other phase they do nothing, and the key
// goes on to the toolkit; so does going out of sight.
TEST(BoardControllerPause, TheKeyPausesOnlyALevelBeingPlayed) {
  RecordedBoard d;
  const auto nothing_happens = [&](const char* phase) {
    d.controller.player_away();
    EXPECT_FALSE(d.controller.paused()) << phase;
    EXPECT_FALSE(d.controller.pause_key()) << phase;
    EXPECT_FALSE(d.controller.paused()) << phase;
  };
  nothing_happens("idle");
  ASSERT_TRUE(d.controller.press(Button::start));
  EXPECT_TRUE(d.controller.pause_key());
  EXPECT_TRUE(d.controller.paused());
  EXPECT_FALSE(d.controller.paused_while_away());
  EXPECT_TRUE(d.controller.pause_key());
  EXPECT_FALSE(d.controller.paused());
  play::click_route(d.controller);
  ASSERT_EQ(d.controller.phase(), Phase::completed);
  nothing_happens("completed");
  ASSERT_TRUE(d.controller.press(Button::quit));
  nothing_happens("ended");
}

// The level's clock runs from a level's start until its end, and stands through each pause; the
// host is told each change.
TEST(BoardControllerPause, TheHostIsToldWhenTheClockRunsAndStands) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  d.controller.player_away();
  d.controller.player_away();
  ASSERT_TRUE(d.controller.key(BoardKey::click));
  ASSERT_TRUE(d.controller.pause_key());
  ASSERT_TRUE(d.controller.press(Button::quit));
  EXPECT_EQ(d.host.clock, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_FALSE(d.controller.paused());
}

// While paused nothing the player does on the board reaches the game: no click, key, tap or
// second changes the route, the total or the time, and the cursor stays; a click or tap on the
// board, or Enter, goes on; "&Quit" still ends the game, and the pause with it.
TEST(BoardControllerPause, TheCoveredBoardTakesNothing) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  ASSERT_TRUE(d.controller.key(BoardKey::lane_a));
  ASSERT_TRUE(d.controller.key(BoardKey::up));
  const GameState before = d.state();
  const CellRef cursor = d.controller.cursor().position();
  ASSERT_TRUE(d.controller.pause_key());

  const PixelRect cell = to_pixels(cell_rect(d.route(0), 0));
  const PixelPoint centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
  EXPECT_FALSE(d.controller.click(d.route(0), 0));
  for (const BoardKey key : {BoardKey::lane_b, BoardKey::lane_c, BoardKey::left, BoardKey::down, BoardKey::home,
                             BoardKey::end, BoardKey::sign}) {
    EXPECT_TRUE(d.controller.key(key)) << "the board keeps its keys";
  }
  d.controller.screen_reader_click({d.route(0), 0});
  EXPECT_FALSE(d.controller.paused()) << "a screen reader's press goes on";
  ASSERT_TRUE(d.controller.pause_key());
  EXPECT_FALSE(d.controller.countdown_second());
  EXPECT_FALSE(d.controller.pointer_release(centre)) << "a release without a press on the covered board";
  EXPECT_TRUE(d.controller.paused());
  EXPECT_EQ(d.state().total, before.total);
  EXPECT_EQ(d.state().clicked, before.clicked);
  EXPECT_EQ(d.state().timeleft, before.timeleft);
  EXPECT_EQ(d.controller.cursor().position(), cursor);

  d.controller.pointer_press(centre, PointerKind::touch, 0);
  EXPECT_FALSE(d.controller.pointer_release(centre)) << "the tap goes on and clicks nothing";
  EXPECT_FALSE(d.controller.paused());
  EXPECT_EQ(d.state().clicked, before.clicked);

  ASSERT_TRUE(d.controller.pause_key());
  ASSERT_TRUE(d.controller.press(Button::quit));
  EXPECT_FALSE(d.controller.paused());
  EXPECT_EQ(d.controller.phase(), Phase::ended);
}

}  // namespace
}  // namespace quorvel::screen
