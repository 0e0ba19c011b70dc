// What a screen reader is given to say: cell, sign and status names from what the board shows.
#include <gtest/gtest.h>

#include "accessible_text.hpp"
#include "headless_driver.hpp"
#include "number_text.hpp"
#include "play.hpp"

namespace quorvel::screen {
namespace {

Lane route_lane(const HeadlessDriver& d, int column) { return d.state().route[static_cast<std::size_t>(column)]; }
Lane other_lane(Lane lane) { return lane == Lane::b ? Lane::a : Lane::b; }
std::string digit(const HeadlessDriver& d, Lane lane, int column) {
  return std::to_string(d.state().digits(lane)[static_cast<std::size_t>(column)]);
}

// A playable cell says its column, lane and digit, "selected" while it is highlighted, and the
// running total when asked.
TEST(AccessibleText, PlayableCellNames) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const Lane lane = route_lane(d, 1);
  const std::string words = "column 1, lane " + std::string(1, lane_letter(lane)) + ", " +
                            digit(d, lane, 1);
  EXPECT_EQ(playable_cell_name(d.board(), {lane, 1}), words);
  ASSERT_TRUE(d.click(lane, 1));
  EXPECT_EQ(playable_cell_name(d.board(), {lane, 1}), words + ", selected");
  const std::string total(d.board().caption(single(Family::Lbltotal1)).substr(1));
  EXPECT_EQ(playable_cell_name(d.board(), {lane, 1}, true), words + ", selected, total " + total);
  EXPECT_EQ(total, number_text(d.state().total).substr(1));
}

// In the solution each cell says which routes it lies on: the computer's (red digit), the
// player's (green), both, or none.
TEST(AccessibleText, SolutionCellsNameTheirRoutes) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  ASSERT_TRUE(d.click(route_lane(d, 1), 1));           // on both routes
  ASSERT_TRUE(d.click(other_lane(route_lane(d, 0)), 0));  // the player's only
  ASSERT_TRUE(d.press(Button::quit));
  const auto suffix = [&](Lane lane, int column) {
    const std::string name = overlay_cell_name(d.board(), {lane, column});
    const std::string words = "column " + std::to_string(column) + ", lane " +
                              std::string(1, lane_letter(lane)) + ", " +
                              digit(d, lane, column);
    EXPECT_EQ(name.substr(0, words.size()), words);
    return name.substr(words.size());
  };
  EXPECT_EQ(suffix(route_lane(d, 1), 1), ", computer's and player's route");
  EXPECT_EQ(suffix(other_lane(route_lane(d, 0)), 0), ", player's route");
  EXPECT_EQ(suffix(route_lane(d, 0), 0), ", computer's route");
  EXPECT_EQ(suffix(other_lane(route_lane(d, 1)), 1), "");
}

// A sign reads as its operator between the two columns, counted toward column 0.
TEST(AccessibleText, SignNames) {
  HeadlessDriver d;
  ASSERT_TRUE(d.press(Button::start));
  const char* words[] = {"plus", "minus", "times"};
  const std::string op = words[static_cast<int>(d.state().oper[0])];
  EXPECT_EQ(sign_name(d.board(), outer_sign(0)), op + ", between column 1 and column 0");
  EXPECT_EQ(sign_name(d.board(), inner_sign(0)), op + ", between column 1 and column 0, inner");
}

// The status labels read as caption and value; the summary strings the shown ones together, and
// the two messages are announced as they come into view, nothing else.
TEST(AccessibleText, StatusAndAnnouncements) {
  HeadlessDriver d;
  EXPECT_EQ(status_summary(d.board()), "Total: 0");  // between games only the total shows
  ASSERT_TRUE(d.press(Button::start));
  const std::string target(d.board().caption(single(Family::Lbltavoite2)).substr(1));
  EXPECT_EQ(status_text(d.board(), StatusPart::target), "Score to count: " + target);
  ASSERT_TRUE(d.tick());
  ASSERT_TRUE(d.tick());
  EXPECT_EQ(status_text(d.board(), StatusPart::time), "Time : 148");
  EXPECT_EQ(status_text(d.board(), StatusPart::level), "Level : 1");
  EXPECT_EQ(status_text(d.board(), StatusPart::score), "Score : 0");
  EXPECT_EQ(status_summary(d.board()), "Score to count: " + target + ", Total: 0, Time : 148, Level : 1, Score : 0");

  struct Watcher final : ElementObserver {
    explicit Watcher(const ElementModel& m) : model(m) { model.add_observer(this); }
    ~Watcher() { model.remove_observer(this); }
    void element_changed(ElementId element, ElementChange) override {
      if (auto text = announcement(model, element)) said.push_back(*text);
    }
    void countdown_changed(bool) override {}
    const ElementModel& model;
    std::vector<std::string> said;
  } watcher(d.board());
  ASSERT_TRUE(d.bot_complete_level());
  EXPECT_EQ(watcher.said, std::vector<std::string>{"Level completed!"});
  EXPECT_EQ(status_text(d.board(), StatusPart::score), "Score : 148");
  EXPECT_TRUE(status_shown(d.board(), StatusPart::level_completed));
  ASSERT_TRUE(d.press(Button::cont));
  ASSERT_TRUE(d.press(Button::quit));
  EXPECT_EQ(watcher.said, std::vector<std::string>{"Level completed!"});  // a quit ends without "Game over!"
  ASSERT_TRUE(d.press(Button::newgame));
  ASSERT_TRUE(play::to_level(d, kLastLevel));
  ASSERT_TRUE(d.bot_complete_level());
  EXPECT_EQ(watcher.said.back(), "Game over!");
  EXPECT_EQ(status_text(d.board(), StatusPart::game_over), "Game over!");
}

}  // namespace
}  // namespace quorvel::screen
