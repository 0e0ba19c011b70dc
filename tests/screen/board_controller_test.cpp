// What the board controller tells its front end after each of the player's events: repaints,
// buttons, the countdown, where the keyboard goes and what a screen reader hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "focus_cases.hpp"
#include "play.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordedBoard;
using testing::RecordingHost;

BoardKey lane_key(Lane lane) {
  return std::array{BoardKey::lane_a, BoardKey::lane_b, BoardKey::lane_c}[static_cast<std::size_t>(lane_code(lane))];
}

// Completes the level by typing the computer's route as lane letters, from column `level` to 0.
void complete_by_keys(RecordedBoard& d) {
  for (int column = d.state().level; column >= 0; --column) ASSERT_TRUE(d.controller.key(lane_key(d.route(column))));
}
void complete_by_clicks(RecordedBoard& d) {
  for (int column = d.state().level; column >= 0; --column) ASSERT_TRUE(d.controller.click(d.route(column), column));
}
// From a new game, every level completed and continued until `level` is being played.
void play_to_level(RecordedBoard& d, int level) { ASSERT_TRUE(play::to_level(d.controller, level)); }
bool has(const std::vector<std::string>& told, const std::string& line) {
  return std::find(told.begin(), told.end(), line) != told.end();
}

// One step of the focus table, as the controller takes it: a button's access key and a click on
// it both press it.
void take_step(RecordedBoard& d, const focus::Step& step) {
  switch (step.action) {
    case focus::Action::access_key:
    case focus::Action::click_button: ASSERT_TRUE(d.controller.press(step.button)); break;
    case focus::Action::complete_by_keys: complete_by_keys(d); break;
    case focus::Action::complete_by_mouse: complete_by_clicks(d); break;
    case focus::Action::time_out:
      while (d.controller.countdown_second()) {
      }
      break;
    case focus::Action::play_to_last_level: play_to_level(d, kLastLevel); break;
  }
}

// Where the table's focus is, as the controller tells its host.
std::string told_focus(const std::string& focus) {
  const std::optional<Button> button = focus::focus_button(focus);
  return button ? std::string("focus button ") + RecordingHost::name(*button) : "focus board";
}

// The keyboard goes where the player goes next: "&Start" at first and after "&New game",
// "&Continue" after a completed level, "&New game" when the game ends, the board for a level
// (the cases of tests/focus/focus_cases.json, after each step).
TEST(BoardController, TheKeyboardFollowsTheGame) {
  for (const focus::Case& c : focus::table().cases) {
    if (!c.runs_on("controller")) continue;
    RecordedBoard d;
    for (const focus::Step& step : c.steps) {
      SCOPED_TRACE(c.what + ", " + step.text);
      take_step(d, step);
      const std::vector<std::string> focus = d.host.starting("focus b");
      ASSERT_FALSE(focus.empty());
      EXPECT_EQ(focus.back(), told_focus(step.focus));
    }
  }
  RecordingHost host;
  BoardController fresh(host, FrontEnd::window, ChurnClock::frozen());
  fresh.start();
  EXPECT_EQ(host.starting("focus"), std::vector<std::string>{told_focus(focus::table().start)});
  EXPECT_TRUE(has(host.told, "show start"));
  EXPECT_EQ(host.repainted, std::vector<PixelRect>{kWindowRect});  // the first frame paints everything
}

// A button the player pressed is hidden only after the keyboard went on from it, and a button
// that comes is shown before the keyboard goes to it: the focus never falls between the two.
TEST(BoardController, TheKeyboardLeavesAButtonBeforeItGoes) {
  struct Case {
    Button pressed;
    const char* left;  // the pressed button's hiding
    const char* focus;
  };
  const Case cases[] = {
      {Button::start, "hide start", "focus board"},
      {Button::quit, "hide quit", "focus button newgame"},
      {Button::newgame, "hide newgame", "focus button start"},
      {Button::cont, "hide cont", "focus board"},
  };
  for (const Case& c : cases) {
    RecordedBoard d;
    if (c.pressed == Button::cont) {
      ASSERT_TRUE(d.controller.press(Button::start));
      complete_by_clicks(d);
    } else if (c.pressed != Button::start) {
      ASSERT_TRUE(d.controller.press(Button::start));
    }
    if (c.pressed == Button::newgame) {
      ASSERT_TRUE(d.controller.press(Button::quit));
    }
    d.host.told.clear();
    ASSERT_TRUE(d.controller.press(c.pressed));
    const auto at = [&](const std::string& line) { return std::find(d.host.told.begin(), d.host.told.end(), line); };
    ASSERT_NE(at(c.left), d.host.told.end()) << c.left;
    ASSERT_NE(at(c.focus), d.host.told.end()) << c.focus;
    EXPECT_LT(at(c.focus), at(c.left)) << c.focus;
    for (const std::string& line : d.host.told) {
      if (line.starts_with("show ")) {
        EXPECT_LT(at(line), at(c.focus)) << line;
      }
    }
  }
}

// What a screen reader hears of each event, in one text per event, its messages joined in order.
TEST(BoardController, WhatAScreenReaderHears) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  const std::string target(d.board().caption(single(Family::Lbltavoite2)).substr(1));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{"Level : 1, Score to count: " + target});

  // A click by pointer: the cell, selected, with the running total.
  d.host.clear();
  ASSERT_TRUE(d.controller.click(d.route(1), 1));
  ASSERT_EQ(d.host.spoken.size(), 1u);
  EXPECT_EQ(d.host.spoken[0], playable_cell_name(d.board(), {d.route(1), 1}, true));
  EXPECT_NE(d.host.spoken[0].find(", selected, total "), std::string::npos);

  // The completing key: the cell, selected, with the total, the message, the level's points and
  // the score; the cell's name keeps none of it.
  ASSERT_TRUE(d.controller.key(BoardKey::end));
  d.host.clear();
  ASSERT_TRUE(d.controller.key(lane_key(d.route(0))));
  const CellRef last{d.route(0), 0};
  const int score = d.state().score;
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{playable_cell_name(d.board(), last, true) +
                                                    ", Level completed! " + points_words(score, score)});
  EXPECT_EQ(d.controller.part_name(playable_part(last)), playable_cell_name(d.board(), last));

  // The status key.
  d.host.clear();
  ASSERT_TRUE(d.controller.key(BoardKey::status));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{status_summary(d.board())});

  // "&Quit" says the game is over, with the score; "&New game" takes back what was said.
  d.host.clear();
  ASSERT_TRUE(d.controller.press(Button::quit));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{"Game over! Score " + std::to_string(score)});
  d.host.clear();
  ASSERT_TRUE(d.controller.press(Button::newgame));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{""});
}

// Every key says something: a key or an access key that does nothing says why, in a few words,
// and moves no focus, so that a dead key is told from a lost one.
TEST(BoardController, AKeyThatDoesNothingSaysWhy) {
  struct Case {
    const char* what;
    std::function<bool(BoardController&)> key;
    const char* said;
  };
  const auto board_key = [](BoardKey key) { return [key](BoardController& c) { return c.key(key); }; };
  const auto access_key = [](Button button) { return [button](BoardController& c) { return c.press(button); }; };
  const std::vector<Case> level_played{
      {"Home in the route's first column", board_key(BoardKey::home), "the route already starts here"},
      {"Continue before the level is completed", access_key(Button::cont), "Continue comes when the level is completed"},
      {"Start while a game is on", access_key(Button::start), "Start comes after New game"},
      {"New game while a game is on", access_key(Button::newgame), "New game comes when the game is over"},
  };
  RecordedBoard d;
  d.host.clear();
  EXPECT_FALSE(d.controller.press(Button::quit));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{"Quit comes while a level is played"}) << "Quit between games";
  ASSERT_TRUE(d.controller.press(Button::start));
  for (const Case& c : level_played) {
    d.host.clear();
    c.key(d.controller);
    EXPECT_EQ(d.host.spoken, std::vector<std::string>{c.said}) << c.what;
    EXPECT_TRUE(d.host.starting("focus").empty()) << c.what;
  }

  // Column 0: End and the arrows that lead off the track stay where they are.
  ASSERT_TRUE(d.controller.key(BoardKey::end));
  d.host.clear();
  ASSERT_TRUE(d.controller.key(BoardKey::end));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{"column 0 ends the route"});
  int dead_arrows = 0;
  for (const auto& [arrow, said] : {std::pair{BoardKey::left, "no cell further left"}, std::pair{BoardKey::right, "no cell further right"},
                                    std::pair{BoardKey::up, "no cell further up"}, std::pair{BoardKey::down, "no cell further down"}}) {
    const CellRef before = d.controller.cursor().position();
    d.host.clear();
    ASSERT_TRUE(d.controller.key(arrow));
    if (d.controller.cursor().position() != before) {
      ASSERT_TRUE(d.controller.key(BoardKey::end));  // back to where it stood
      continue;
    }
    ++dead_arrows;
    EXPECT_EQ(d.host.spoken, std::vector<std::string>{said});
  }
  EXPECT_GT(dead_arrows, 0) << "some arrow leads off the track at column 0";

  // A covered board: a key that does nothing there says again how to go on.
  ASSERT_TRUE(d.controller.pause_key());
  d.host.clear();
  ASSERT_TRUE(d.controller.key(BoardKey::lane_a));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{std::string(pause_words(false))});
  EXPECT_TRUE(d.controller.paused());
}

// The event that completes the last level brings up both messages; they are told together, in
// the order they came, whether a key or a click completed it.
TEST(BoardController, BothMessagesOfTheLastLevelAreTold) {
  for (const bool by_keys : {true, false}) {
    RecordedBoard d;
    play_to_level(d, kLastLevel);
    for (int column = kLastLevel; column > 0; --column) ASSERT_TRUE(d.controller.click(d.route(column), column));
    d.host.clear();
    if (by_keys) {
      ASSERT_TRUE(d.controller.key(BoardKey::end));
      d.host.clear();
      ASSERT_TRUE(d.controller.key(lane_key(d.route(0))));
    } else {
      ASSERT_TRUE(d.controller.click(d.route(0), 0));
    }
    ASSERT_EQ(d.host.spoken.size(), 1u) << by_keys;
    const std::string score = std::to_string(d.state().score);
    EXPECT_TRUE(d.host.spoken[0].ends_with(", score " + score + ", Game over! Score " + score)) << d.host.spoken[0];
    EXPECT_NE(d.host.spoken[0].find(", Level completed! 150 points"), std::string::npos) << d.host.spoken[0];
    EXPECT_EQ(d.controller.phase(), Phase::ended);
  }
}

// After "&Continue" every shown cell's name says the digit it shows now, and the host was told
// of each renamed cell and of each cell that came into view; the cells out of view are so.
TEST(BoardController, NamesAreCurrentAfterContinue) {
  RecordedBoard d;
  play_to_level(d, 1);
  complete_by_clicks(d);
  d.host.clear();
  ASSERT_TRUE(d.controller.press(Button::cont));
  for (int column = 0; column <= kLastColumn; ++column) {
    for (const Lane lane : kAllLanes) {
      const int part = playable_part({lane, column});
      const bool shown = column <= 2;
      EXPECT_EQ(d.controller.part_shown(part), shown);
      if (!shown) continue;
      const std::string digit(d.board().caption(playable_cell(lane, column)).substr(1));
      EXPECT_TRUE(d.controller.part_name(part).starts_with("column " + std::to_string(column) + ", lane " +
                                                            lane_letter(lane) + ", " + digit));
      if (column == 2) {
        EXPECT_TRUE(has(d.host.told, "part shown " + std::to_string(part))) << part;
      }
      EXPECT_TRUE(has(d.host.told, "part renamed " + std::to_string(part))) << part;
    }
  }
}

// Repaints: a click repaints its cell and the total, one place each; an event that changes
// hundreds of elements repaints the one box around them; a key shows the cursor's frame.
TEST(BoardController, RepaintsWhatChanged) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  d.host.clear();
  ASSERT_TRUE(d.controller.click(d.route(1), 1));
  const BoardScene& scene = d.controller.scene();
  EXPECT_EQ(d.host.repainted, (std::vector<PixelRect>{scene.bounds(playable_cell(d.route(1), 1)),
                                                      scene.bounds(single(Family::Lbltotal1))}));
  d.host.clear();
  ASSERT_TRUE(d.controller.press(Button::quit));
  EXPECT_EQ(d.host.repainted.size(), 1u);  // the solution overlay: one box
  d.host.clear();
  ASSERT_TRUE(d.controller.press(Button::newgame));
  ASSERT_TRUE(d.controller.press(Button::start));
  d.host.clear();
  ASSERT_TRUE(d.controller.key(BoardKey::left));  // the first arrow shows the frame where it moved
  EXPECT_NE(d.controller.cursor().position(), (CellRef{Lane::b, 1}));
  EXPECT_EQ(d.host.repainted, std::vector<PixelRect>{scene.cursor_bounds(d.controller.cursor().position())});
}

// The keyboard's and the screen reader's focus through a game, every move in order: the cursor's
// cell before the board at each level, a key's move, none for a pointer's click, a screen
// reader's press where it moves the cursor, then the buttons. Along the way the cell a key left
// is renamed, a pointer's click is spoken with the total, and running out of time is spoken.
TEST(BoardController, TheFocusThroughAWholeGame) {
  RecordedBoard d;
  ASSERT_TRUE(d.controller.press(Button::start));
  ASSERT_TRUE(d.controller.key(BoardKey::end));
  EXPECT_TRUE(has(d.host.told, "part renamed " + std::to_string(playable_part({Lane::b, 1}))));

  d.host.spoken.clear();
  const PixelRect cell = d.controller.scene().bounds(playable_cell(d.route(1), 1));
  const PixelPoint middle{cell.x + cell.width / 2, cell.y + cell.height / 2};
  d.controller.pointer_press(middle, PointerKind::mouse, 0);
  ASSERT_TRUE(d.controller.pointer_release(middle));
  EXPECT_EQ(d.host.spoken, std::vector<std::string>{playable_cell_name(d.board(), {d.route(1), 1}, true)});

  d.host.spoken.clear();
  const Lane last = d.route(0);
  d.controller.screen_reader_click({last, 0});
  ASSERT_EQ(d.host.spoken.size(), 1u);
  EXPECT_NE(d.host.spoken[0].find(", Level completed! "), std::string::npos) << d.host.spoken[0];

  ASSERT_TRUE(d.controller.press(Button::cont));
  d.host.spoken.clear();
  d.now_ms = 1000.0 * kSecondsPerLevel;
  EXPECT_EQ(d.controller.countdown_fired(), kSecondsPerLevel);
  EXPECT_TRUE(d.host.spoken.back().starts_with("Game over! Score ")) << d.host.spoken.back();
  ASSERT_TRUE(d.controller.press(Button::newgame));

  std::vector<std::string> expected{"focus cell b1", "focus board", "focus cell b0"};
  if (last != Lane::b) expected.push_back(std::string("focus cell ") + lane_letter(last) + "0");
  for (const char* line : {"focus button cont", "focus cell b2", "focus board", "focus button newgame",
                           "focus button start"}) {
    expected.emplace_back(line);
  }
  EXPECT_EQ(d.host.starting("focus"), expected);
}

// Without a screen reader nothing is told to one, and the board plays the same.
TEST(BoardController, NothingIsToldWithoutAScreenReader) {
  RecordedBoard d;
  d.host.listening = false;
  play_to_level(d, 2);
  complete_by_keys(d);
  EXPECT_TRUE(d.host.spoken.empty());
  EXPECT_TRUE(d.host.starting("part").empty());
  EXPECT_EQ(d.host.starting("focus cell").size(), 0u);
  EXPECT_EQ(d.controller.phase(), Phase::completed);
  EXPECT_EQ(d.host.starting("focus b").back(), "focus button cont");
}

}  // namespace
}  // namespace quorvel::screen
