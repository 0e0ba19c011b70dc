// What a screen reader is told of each event: the parts that changed, once each and in order,
// then the event's own report; the messages kept whether or not anybody listens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "narrator.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordingHost;

// The narrator on a board of its own, with the game, the gate and the cursor it reads.
struct NarratedBoard final : ElementObserver {
  ElementModel board;
  Game game{board, ChurnClock::frozen()};
  PlayerGate gate{board, game};
  BoardCursor cursor{gate};
  Narrator narrator{board, cursor};
  RecordingHost reader;

  NarratedBoard() {
    game.load();
    board.add_observer(this);
  }
  ~NarratedBoard() { board.remove_observer(this); }
  NarratedBoard(const NarratedBoard&) = delete;
  NarratedBoard& operator=(const NarratedBoard&) = delete;
  void element_changed(ElementId element, ElementChange change) override { narrator.element_changed(element, change); }
  void countdown_changed(bool) override {}

  // One event: what it does, then the parts it changed told, with the reader listening or not.
  void event(const std::function<void()>& what, bool listening = true) {
    reader.clear();
    narrator.begin_event(listening ? &reader : nullptr);
    what();
    narrator.tell_changes(false, cursor.position());
  }
  KeyOutcome key(BoardKey key) {
    reader.clear();
    narrator.begin_event(&reader);
    const CellRef before = cursor.position();
    const KeyOutcome outcome = cursor.key(key);
    narrator.after_key(outcome);
    narrator.tell_changes(true, before);
    narrator.tell_key(outcome);
    return outcome;
  }
  Lane route(int column) const { return game.state().route[static_cast<std::size_t>(column)]; }
  long count(const std::string& line) const { return std::count(reader.told.begin(), reader.told.end(), line); }
};

// A level's start shows and renames each part once; a click highlights its cell, told once, with
// the cell and the total renamed.
TEST(Narrator, EachChangedPartIsToldOnce) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); });
  const int cell = playable_part({Lane::a, 1});
  EXPECT_EQ(n.count("part renamed " + std::to_string(cell)), 1);
  EXPECT_EQ(n.count("part renamed " + std::to_string(status_part(StatusPart::target))), 1);
  EXPECT_EQ(n.count("part shown " + std::to_string(status_part(StatusPart::time))), 1);
  for (const std::string& line : n.reader.told) EXPECT_FALSE(line.starts_with("selected")) << line;

  const Lane lane = n.route(1);
  n.event([&] { n.gate.click(lane, 1); });
  const std::string letter(1, lane_letter(lane));
  EXPECT_EQ(n.reader.starting("selected"), std::vector<std::string>{"selected " + letter + "1"});
  EXPECT_EQ(n.count("part renamed " + std::to_string(playable_part({lane, 1}))), 1);
  EXPECT_EQ(n.count("part renamed " + std::to_string(status_part(StatusPart::total))), 1);
  EXPECT_TRUE(n.reader.spoken.empty());  // a bare event says nothing of its own
}

// A move gives the new cell the focus with its current name, and the cell left loses what the
// last key said there; the status key renames the cursor's cell and speaks the status; a click
// where the cursor stays speaks the cell with the total.
TEST(Narrator, KeysReportTheCursorsCell) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); });
  n.key(BoardKey::home);  // shows the cursor on lane b of column 1
  n.key(BoardKey::status);
  const int b1 = playable_part({Lane::b, 1});
  EXPECT_EQ(n.reader.told, (std::vector<std::string>{"part renamed " + std::to_string(b1),
                                                     "speak " + status_summary(n.board)}));
  EXPECT_TRUE(n.narrator.part_name(b1).ends_with(", " + status_summary(n.board)));

  n.key(BoardKey::end);
  const int b0 = playable_part({Lane::b, 0});
  EXPECT_EQ(n.reader.told, (std::vector<std::string>{"part renamed " + std::to_string(b1), "focus cell b0"}));
  EXPECT_EQ(n.reader.names.back(), std::make_pair(b0, n.narrator.part_name(b0)));
  EXPECT_EQ(n.narrator.part_name(b1), playable_cell_name(n.board, {Lane::b, 1}));

  // Space on column 1 clicks there and moves the cursor on: the focus carries the total.
  n.key(BoardKey::home);
  n.key(BoardKey::click);
  EXPECT_EQ(n.reader.starting("focus"), std::vector<std::string>{"focus cell b0"});
  EXPECT_EQ(n.reader.names.back().first, b0);
  EXPECT_NE(n.reader.names.back().second.find(", total "), std::string::npos) << n.reader.names.back().second;
  EXPECT_TRUE(n.reader.spoken.empty());

  // Space again on column 0, where the cursor has nowhere further to go: the cell is spoken with
  // the total.
  n.key(BoardKey::click);
  ASSERT_EQ(n.reader.spoken.size(), 1u);
  EXPECT_EQ(n.reader.spoken[0], n.narrator.part_name(b0));
  EXPECT_NE(n.reader.spoken[0].find(", total "), std::string::npos);
}

// Nobody listening, nothing is told, and the messages are still kept for the cursor's note.
TEST(Narrator, SilentWithoutAListenerYetKeepsTheMessages) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); }, false);
  n.event([&] { n.gate.click(n.route(1), 1); }, false);
  n.event([&] { n.gate.click(n.route(0), 0); }, false);
  EXPECT_EQ(n.narrator.messages(), "Level completed!");
  n.narrator.tell_click({n.route(0), 0});
  n.narrator.tell_board_focus();
  EXPECT_TRUE(n.reader.told.empty());
}

// The board's focus goes to the cursor's cell while it shows, and nowhere while it is hidden.
TEST(Narrator, TheBoardsFocusIsTheCursorsShownCell) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); });
  ASSERT_EQ(n.narrator.focused_cell(), (CellRef{Lane::b, 1}));
  n.reader.clear();
  n.narrator.tell_board_focus();
  EXPECT_EQ(n.reader.told, std::vector<std::string>{"focus cell b1"});
  n.event([&] { n.cursor.press(Button::quit); });
  EXPECT_EQ(n.narrator.focused_cell(), std::nullopt);
  n.reader.clear();
  n.narrator.tell_board_focus();
  EXPECT_TRUE(n.reader.told.empty());
}

}  // namespace
}  // namespace quorvel::screen
