// What a screen reader is told of each event: the parts that changed, once each and in order,
// then the event's own report (a click's cell with its highlight and total or the reason it was
// refused, the messages with the score); a cell's name says only what the cell shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gated_game.hpp"
#include "narrator.hpp"
#include "recording_host.hpp"

namespace quorvel::screen {
namespace {

using testing::RecordingHost;

// The narrator on a board of its own, with the game, the gate and the cursor it reads.
struct NarratedBoard final : testing::GatedGame, ElementObserver {
  BoardCursor cursor{gate};
  Narrator narrator{model, game, cursor};
  RecordingHost reader;

  NarratedBoard() { model.add_observer(this); }
  ~NarratedBoard() { model.remove_observer(this); }
  NarratedBoard(const NarratedBoard&) = delete;
  NarratedBoard& operator=(const NarratedBoard&) = delete;
  void element_changed(ElementId element, ElementChange change) override { narrator.element_changed(element, change); }
  void countdown_changed(bool) override {}

  // One event: what it does, then the parts it changed told, with the reader listening or not.
  void event(const std::function<void()>& what, bool listening = true) {
    reader.clear();
    narrator.begin_event(listening ? &reader : nullptr);
    what();
    narrator.tell_changes(false);
  }
  KeyOutcome key(BoardKey key) {
    reader.clear();
    narrator.begin_event(&reader);
    const KeyOutcome outcome = cursor.key(key);
    narrator.tell_changes(true);
    narrator.tell_key(outcome);
    return outcome;
  }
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

std::string cell_words(const NarratedBoard& n, CellRef cell) { return playable_cell_name(n.model, cell); }

// An accepted click says its cell, selected, with the total, and the cursor's next cell takes the
// focus by its plain name; a refused one says why; T and S are spoken and rename nothing.
TEST(Narrator, KeysReportWhatTheyDid) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); });
  const int b0 = playable_part({Lane::b, 0});

  n.key(BoardKey::end);  // the first key moves at once
  EXPECT_EQ(n.reader.told, std::vector<std::string>{"focus cell b0"});
  n.key(BoardKey::lane_c);  // column 0 before column 1: refused
  EXPECT_EQ(n.reader.spoken, std::vector<std::string>{cell_words(n, {Lane::c, 0}) + ", start in column 1"});

  n.key(BoardKey::home);
  n.key(BoardKey::lane_a);
  ASSERT_TRUE(n.model.selected(playable_cell(Lane::a, 1)));
  EXPECT_EQ(n.reader.spoken, std::vector<std::string>{playable_cell_name(n.model, {Lane::a, 1}, true)});
  EXPECT_EQ(n.reader.starting("focus"), std::vector<std::string>{"focus cell a0"});
  EXPECT_EQ(n.reader.names.back(), std::make_pair(playable_part({Lane::a, 0}), cell_words(n, {Lane::a, 0})));
  n.key(BoardKey::lane_c);
  EXPECT_EQ(n.reader.spoken, std::vector<std::string>{cell_words(n, {Lane::c, 0}) + ", not adjacent"});

  n.key(BoardKey::status);
  EXPECT_EQ(n.reader.told, std::vector<std::string>{"speak " + status_summary(n.model)});
  n.key(BoardKey::sign);  // the cursor stands on column 0
  EXPECT_EQ(n.reader.told, std::vector<std::string>{"speak no sign: column 0 ends the route"});
  n.key(BoardKey::home);
  n.key(BoardKey::sign);
  EXPECT_EQ(n.reader.spoken, std::vector<std::string>{sign_name(n.model, outer_sign(0))});
  EXPECT_EQ(n.narrator.part_name(b0), cell_words(n, {Lane::b, 0}));
}

// The completing click says the level's points and the score; the names keep no message.
TEST(Narrator, ACompletionSaysThePointsAndTheScore) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); });
  n.event([&] { n.gate.click(n.route(1), 1); });
  const int before = shown_score(n.model);
  n.event([&] { n.gate.click(n.route(0), 0); });
  const int after = shown_score(n.model);
  ASSERT_GT(after, before);
  EXPECT_EQ(n.narrator.messages(), "Level completed! " + points_words(after - before, after));
  n.narrator.tell_click({n.route(0), 0});
  ASSERT_EQ(n.reader.spoken.size(), 1u);
  EXPECT_EQ(n.reader.spoken[0], playable_cell_name(n.model, {n.route(0), 0}, true) + ", " + n.narrator.messages());
  EXPECT_EQ(n.narrator.part_name(playable_part({n.route(0), 0})), playable_cell_name(n.model, {n.route(0), 0}));
}

// Nobody listening, nothing is told, and the messages are still kept for the event's report.
TEST(Narrator, SilentWithoutAListenerYetKeepsTheMessages) {
  NarratedBoard n;
  n.event([&] { n.cursor.press(Button::start); }, false);
  n.event([&] { n.gate.click(n.route(1), 1); }, false);
  n.event([&] { n.gate.click(n.route(0), 0); }, false);
  EXPECT_TRUE(n.narrator.messages().starts_with("Level completed! "));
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
