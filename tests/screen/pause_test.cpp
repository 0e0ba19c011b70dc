// The paused level: P and the Pause key pause a level being played and go on from it, the clock
// stands still to the millisecond meanwhile, the covered board takes nothing, and nothing goes on
// by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "play.hpp"
#include "recording_host.hpp"
#include "recording_painter.hpp"

namespace quorvel::screen {
namespace {

using testing::Primitive;
using testing::RecordedBoard;
using testing::RecordingPainter;

RecordingPainter painted(const BoardController& controller) {
  RecordingPainter painter;
  controller.paint(std::span(&kWindowRect, 1), painter);
  return painter;
}
std::vector<std::string> texts_of(const RecordingPainter& painter) {
  std::vector<std::string> texts;
  for (const Primitive& p : painter.primitives) {
    if (p.kind == Primitive::Kind::text) texts.push_back(p.text);
  }
  return texts;
}
BoardKey lane_key_of(Lane lane) {
  return std::array{BoardKey::lane_a, BoardKey::lane_b, BoardKey::lane_c}[static_cast<std::size_t>(lane_code(lane))];
}
bool repaints_all(const testing::RecordingHost& host) {
  return std::find(host.repainted.begin(), host.repainted.end(), kWindowRect) != host.repainted.end();
}
bool has_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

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

// Paused, the track shows nothing to study: no digit, sign or connector line is drawn, and no
// cursor; the notice and the status labels are, and the whole board is repainted. Going on paints
// exactly what was painted before.
TEST(BoardControllerPause, TheTrackIsCoveredUntilGoingOn) {
  RecordedBoard d;
  ASSERT_TRUE(play::to_level(d.controller, 3));
  ASSERT_TRUE(d.controller.key(lane_key_of(d.route(3))));
  ASSERT_TRUE(d.controller.key(BoardKey::down));
  const RecordingPainter before = painted(d.controller);
  d.host.clear();

  ASSERT_TRUE(d.controller.pause_key());
  EXPECT_TRUE(repaints_all(d.host));
  const RecordingPainter covered = painted(d.controller);
  const std::vector<std::string> texts = texts_of(covered);
  const CoverNotice notice = cover_notice(Cover::paused);
  EXPECT_NE(std::find(texts.begin(), texts.end(), notice.title), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), notice.how), texts.end());
  for (const StatusPart part : {StatusPart::time, StatusPart::level, StatusPart::score, StatusPart::target}) {
    const std::string value(d.board().caption(status_value_element(part)));
    EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << "the status stays: " << value;
  }
  const PixelRect track = to_pixels(cell_rect(Lane::a, 0)).united(to_pixels(cell_rect(Lane::a, 3)));
  for (const Primitive& p : covered.within(track)) {
    EXPECT_NE(p.kind, Primitive::Kind::text) << "a caption on the covered track: " << p.text;
    EXPECT_NE(p.kind, Primitive::Kind::line);
    EXPECT_NE(p.colour, BoardScene::kCursorColour);
    EXPECT_NE(p.colour, kPureGreen) << "the route is covered too";
  }

  d.host.clear();
  ASSERT_TRUE(d.controller.pause_key());
  EXPECT_TRUE(repaints_all(d.host));
  const RecordingPainter after = painted(d.controller);
  EXPECT_EQ(texts_of(after), texts_of(before));
  ASSERT_EQ(after.primitives.size(), before.primitives.size());
  for (std::size_t i = 0; i < after.primitives.size(); ++i) {
    EXPECT_EQ(after.primitives[i].colour, before.primitives[i].colour) << "primitive " << i;
    EXPECT_EQ(after.primitives[i].rect, before.primitives[i].rect) << "primitive " << i;
  }
}

// While covered a screen reader reads no digit and no sign: every shown cell is renamed to the
// pause's words and every sign to nothing (a page describes a cell by its sign, and a reader
// speaks its focus's new description: the pause would be heard twice), and back to what each
// shows on going on; the status keeps its numbers.
TEST(BoardControllerPause, AScreenReaderReadsNoDigitWhileCovered) {
  RecordedBoard d;
  ASSERT_TRUE(play::to_level(d.controller, 2));
  d.host.clear();
  d.controller.player_away();
  for (int part = 0; part < kFirstStatusPart; ++part) {
    if (!d.controller.part_shown(part)) continue;
    const bool sign = part_kind(part) == PartKind::sign;
    EXPECT_EQ(d.controller.part_name(part), sign ? "" : pause_words(true)) << part;
  }
  EXPECT_FALSE(d.host.names.empty());
  for (const auto& [part, name] : d.host.names) EXPECT_FALSE(has_digit(name)) << part << ": " << name;
  EXPECT_TRUE(has_digit(d.controller.part_name(status_part(StatusPart::time))));

  d.host.clear();
  ASSERT_TRUE(d.controller.pause_key());
  const CellRef first{d.route(2), 2};
  EXPECT_EQ(d.controller.part_name(playable_part(first)), playable_cell_name(d.board(), first));
  EXPECT_TRUE(std::any_of(d.host.names.begin(), d.host.names.end(),
                          [&](const auto& named) { return named.first == playable_part(first) && has_digit(named.second); }));
}

// What a screen reader hears of the pause, the same for both front ends: the pause's words (the
// automatic pause's own), going on with the seconds left, and T still telling the whole status.
TEST(BoardControllerPause, AScreenReaderHearsThePauseAndGoingOn) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  d.now_ms = 2400;
  d.host.clear();
  ASSERT_TRUE(d.controller.pause_key());
  ASSERT_TRUE(d.controller.key(BoardKey::status));
  ASSERT_TRUE(d.controller.key(BoardKey::click));
  d.controller.player_away();
  ASSERT_TRUE(d.controller.pause_key());
  EXPECT_EQ(d.host.spoken, (std::vector<std::string>{"Paused. Press P to go on.", status_summary(d.board()),
                                                     "Going on, 148 seconds left", "Paused while away. Press P to go on.",
                                                     "Going on, 148 seconds left"}));
}

// The clock's milestones are said once each as the countdown reaches them, never at any other
// second; a late timer that catches up past one says none, and a pause and going on says none
// again.
TEST(BoardControllerPause, TheClocksMilestonesAreSaidOnce) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  for (int second = 1; second <= 90; ++second) {
    d.now_ms = 1000.0 * second;
    d.controller.countdown_fired();
  }
  ASSERT_EQ(d.state().timeleft, 60);
  ASSERT_TRUE(d.controller.pause_key());
  d.now_ms += 5000;
  ASSERT_TRUE(d.controller.pause_key());
  d.now_ms += 35000;  // 30 falls due among the seconds this one late timer counts
  d.controller.countdown_fired();
  ASSERT_EQ(d.state().timeleft, 25);
  while (d.state().timeleft > 1) {
    d.now_ms += 1000;
    d.controller.countdown_fired();
  }
  std::vector<std::string> milestones;
  for (const std::string& text : d.host.spoken) {
    if (text.ends_with("seconds left") && !text.starts_with("Going on")) milestones.push_back(text);
  }
  EXPECT_EQ(milestones, (std::vector<std::string>{"60 seconds left", "10 seconds left"}));
}

}  // namespace
}  // namespace quorvel::screen
