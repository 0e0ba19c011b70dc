// The board as assistive technology sees it, in the process: the accessible tree of the board
// view, its names and states, the press action, and the events a screen reader follows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board_accessible.hpp"
#include "headless_driver.hpp"
#include "layout.hpp"
#include "pixels.hpp"
#include "active_window_test.hpp"

namespace quorvel::qt {
namespace {

using namespace quorvel::screen;
using accessibility::kChildCount;
using accessibility::playable_child;
using accessibility::status_child;

// An event as a screen reader would get it: its kind, the part it is about and that part's
// name at the moment it was sent.
struct Recorded {
  QAccessible::Event type;
  int child;  // among the board's children; -1 for anything else
  std::string name;
};

std::vector<Recorded>& recorded() {
  static std::vector<Recorded> events;
  return events;
}
QAccessibleInterface*& watched_board() {
  static QAccessibleInterface* board = nullptr;
  return board;
}

void record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  const QAccessibleInterface* board = watched_board();
  // The notification, in the board's status bar, is counted as that child, and says what its
  // label holds.
  const bool note = iface != nullptr && board != nullptr && iface == accessibility::notification(board);
  const int child = note ? accessibility::kNoteChild
                         : iface != nullptr && board != nullptr && iface->parent() == board ? board->indexOfChild(iface) : -1;
  QAccessibleInterface* named = note ? iface->child(0) : iface;
  recorded().push_back({event->type(), child, named != nullptr ? named->text(QAccessible::Name).toStdString() : ""});
}

std::string digit_of(const GameState& s, CellRef cell) {
  return std::to_string(s.digits(cell.lane)[static_cast<std::size_t>(cell.column)]);
}
std::string cell_words(const GameState& s, CellRef cell) {
  return "column " + std::to_string(cell.column) + ", lane " + lane_letter(cell.lane) +
         ", " + digit_of(s, cell);
}

class AccessibilityTest : public testing::ActiveWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QAccessible::isActive());
    ActiveWindowTest::SetUp();
    if (HasFatalFailure()) return;
    board = QAccessible::queryAccessibleInterface(&window->board_view());
    ASSERT_NE(board, nullptr);
    watched_board() = board;
    recorded().clear();
    previous_ = QAccessible::installUpdateHandler(record);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(previous_);
    watched_board() = nullptr;
  }

  QAccessibleInterface* cell(CellRef c) const { return board->child(playable_child(c)); }
  std::string name_of(QAccessibleInterface* iface) const { return iface->text(QAccessible::Name).toStdString(); }
  // The events of a kind about the board's parts (Qt sends its own about the widgets).
  std::vector<Recorded> events_of(QAccessible::Event type) const {
    std::vector<Recorded> found;
    for (const Recorded& r : recorded()) {
      if (r.type == type && r.child >= 0) found.push_back(r);
    }
    return found;
  }

  QAccessibleInterface* board = nullptr;

 private:
  QAccessible::UpdateHandler previous_ = nullptr;
};

// In a window of another size the cells' rectangles are their scaled places on the fitted
// board, and childAt finds each under the middle of its scaled place.
TEST_F(AccessibilityTest, CellRectanglesFollowTheBoardsScaleAndPlace) {
  window->resize(1500, 700);
  QApplication::processEvents();
  ASSERT_TRUE(testing::play_to_level(*window, 3));
  const BoardView& view = window->board_view();
  ASSERT_GT(view.fit().scale, 1.1);
  for (int column = 0; column <= 3; ++column) {
    for (const Lane lane : kAllLanes) {
      const CellRef c{lane, column};
      const QRect local = view.to_view(to_pixels(cell_rect(lane, column)));
      EXPECT_EQ(cell(c)->rect(), QRect(view.mapToGlobal(local.topLeft()), local.size())) << name_of(cell(c));
      const QPoint centre = view.mapToGlobal(testing::cell_centre(*window, lane, column));
      EXPECT_EQ(board->childAt(centre.x(), centre.y()), cell(c)) << name_of(cell(c));
    }
  }
}

// With the whole track shown, the board has its 135 playable cells, each named by column, lane
// and digit, focusable and shown; the same object answers every time, and childAt finds it under
// its place on screen. The board sits among the window's children after the buttons.
TEST_F(AccessibilityTest, PlayableCellsAreNamedStableAndFoundByPlace) {
  ASSERT_TRUE(testing::play_to_level(*window, kLastLevel));
  EXPECT_EQ(board->childCount(), kChildCount);
  EXPECT_EQ(board->role(), QAccessible::Canvas);
  int named = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      const CellRef c{lane, column};
      QAccessibleInterface* part = cell(c);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part, cell(c));
      EXPECT_EQ(board->indexOfChild(part), playable_child(c));
      EXPECT_EQ(part->parent(), board);
      EXPECT_EQ(part->role(), QAccessible::Button);
      EXPECT_TRUE(part->state().focusable);
      EXPECT_FALSE(part->state().invisible);
      named += name_of(part) == cell_words(state(), c) ? 1 : 0;
      const QPoint centre = window->board_view().mapToGlobal(testing::cell_centre(lane, column));
      EXPECT_EQ(board->childAt(centre.x(), centre.y()), part) << name_of(part);
      EXPECT_TRUE(part->rect().contains(centre));
    }
  }
  EXPECT_EQ(named, kColumns * kLanes);
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
  EXPECT_EQ(frame->indexOfChild(board) >= 0, true);
}

// At level 1 only columns 0 and 1 show; the rest of the cells are there, not showing. The cell
// under the cursor has the focus; a highlighted cell is selected and says so.
TEST_F(AccessibilityTest, StatesFollowTheBoard) {
  testing::press_access_key(*window, 's');
  EXPECT_FALSE(cell({Lane::a, 1})->state().invisible);
  EXPECT_TRUE(cell({Lane::a, 2})->state().invisible);
  EXPECT_TRUE(cell({Lane::b, 1})->state().focused);
  EXPECT_FALSE(cell({Lane::a, 1})->state().focused);
  EXPECT_EQ(board->focusChild(), cell({Lane::b, 1}));
  key(Qt::Key_Space);
  EXPECT_TRUE(cell({Lane::b, 1})->state().selected);
  EXPECT_FALSE(cell({Lane::b, 1})->state().focused);
  EXPECT_TRUE(cell({Lane::b, 0})->state().focused);
  EXPECT_EQ(name_of(cell({Lane::b, 1})), cell_words(state(), {Lane::b, 1}) + ", selected");
}

// The press action clicks through the player gate as a mouse click would.
TEST_F(AccessibilityTest, PressActionClicksTheCell) {
  testing::click_button(*window, Button::start);
  const Lane lane = state().route[1];
  QAccessibleActionInterface* action = cell({lane, 1})->actionInterface();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  action->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window->model().back_colour(playable_cell(lane, 1)), kPureGreen);
  EXPECT_EQ(state().clicked[1], 1);
  EXPECT_EQ(cell({Lane::a, 2})->actionInterface() != nullptr, true);  // every playable cell has it
  cell({Lane::a, 2})->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(state().clicked[2], 0);  // a hidden cell takes no click
}

// The status labels read as caption and value; the solution's cells name their routes; the
// signs their operators.
TEST_F(AccessibilityTest, StatusLabelsSolutionAndSigns) {
  testing::click_button(*window, Button::start);
  const auto status = [&](StatusPart part) { return name_of(board->child(status_child(part))); };
  const std::string target(window->model().caption(single(Family::Lbltavoite2)).substr(1));
  EXPECT_EQ(status(StatusPart::target), "Score to count: " + target);
  EXPECT_EQ(status(StatusPart::time), "Time : 150");
  EXPECT_EQ(status(StatusPart::level), "Level : 1");
  EXPECT_EQ(status(StatusPart::score), "Score : 0");
  EXPECT_EQ(status(StatusPart::total), "Total: 0");
  EXPECT_TRUE(board->child(status_child(StatusPart::game_over))->state().invisible);
  // The notification stands in a status bar, where Orca reads its text without its role word.
  QAccessibleInterface* bar = board->child(accessibility::kNoteChild);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  ASSERT_EQ(bar->childCount(), 1);
  QAccessibleInterface* note = bar->child(0);
  EXPECT_EQ(note, accessibility::notification(board));
  EXPECT_EQ(note->parent(), bar);
  EXPECT_EQ(note->role(), QAccessible::Notification);
  ASSERT_EQ(note->childCount(), 1);
  EXPECT_EQ(note->child(0)->parent(), note);
  EXPECT_EQ(note->child(0)->role(), QAccessible::StaticText);
  // A new level says which it is and its target.
  EXPECT_EQ(note->child(0)->text(QAccessible::Name).toStdString(), "Level : 1, Score to count: " + target);

  testing::click_cell(*window, state().route[1], 1);
  testing::click_button(*window, Button::quit);
  QAccessibleInterface* solution = board->child(accessibility::overlay_child({state().route[1], 1}));
  EXPECT_FALSE(solution->state().invisible);
  EXPECT_EQ(name_of(solution), cell_words(state(), {state().route[1], 1}) + ", computer's and player's route");
  EXPECT_TRUE(cell({state().route[1], 1})->state().invisible);
  const char* words[] = {"plus", "minus", "times"};
  EXPECT_EQ(name_of(board->child(screen::kFirstSignPart)),
            std::string(words[static_cast<int>(state().oper[0])]) + ", between column 1 and column 0");
}

// What a screen reader hears of a level played by keys: the first cell when the level starts,
// each click through the notification (the cell, selected, with the total) while the cell the
// cursor moved on to takes the focus by its plain name, selection events for the cells whose
// highlight changed, "Level completed!" with the points and the score, and the status on T.
TEST_F(AccessibilityTest, EventsOfALevelPlayedByKeys) {
  testing::press_access_key(*window, 's');
  QApplication::processEvents();  // the focus event of the first cell comes after Qt's own
  std::vector<Recorded> focus = events_of(QAccessible::Focus);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.back().child, playable_child({Lane::b, 1}));
  EXPECT_EQ(focus.back().name, cell_words(state(), {Lane::b, 1}));

  // The computer's route by its lane letters: column 1, then column 0, which completes the level.
  const CellRef first{state().route[1], 1};
  const CellRef last{state().route[0], 0};
  recorded().clear();
  key(Qt::Key_A + lane_code(first.lane));
  const std::string total_after_first(window->model().caption(single(Family::Lbltotal1)).substr(1));
  focus = events_of(QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].child, playable_child({first.lane, 0}));
  EXPECT_EQ(focus[0].name, cell_words(state(), {first.lane, 0}));
  const std::vector<Recorded> clicked = events_of(QAccessible::ObjectShow);
  ASSERT_FALSE(clicked.empty());
  EXPECT_EQ(clicked.back().child, accessibility::kNoteChild);
  EXPECT_EQ(clicked.back().name, cell_words(state(), first) + ", selected, total " + total_after_first);
  const std::vector<Recorded> selected = events_of(QAccessible::Selection);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].child, playable_child(first));

  recorded().clear();
  key(Qt::Key_A + lane_code(last.lane));
  ASSERT_TRUE(window->model().visible(single(Family::Lbllevelcomp)));
  const std::string target(window->model().caption(single(Family::Lbltavoite2)).substr(1));
  const std::vector<Recorded> shown = events_of(QAccessible::ObjectShow);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].child, status_child(StatusPart::level_completed));
  EXPECT_EQ(shown[0].name, "Level completed!");
  // The notification says the click, the message, the level's points and the score. A letter of
  // another lane moves the cursor there, and the focus event carries the cell's plain name; in the
  // same lane the cursor stays, and no focus event comes.
  const std::string score = std::to_string(state().score);
  const std::string said = cell_words(state(), last) + ", selected, total " + target + ", Level completed! " +
                           score + " points, score " + score;
  EXPECT_EQ(shown[1].child, accessibility::kNoteChild);
  EXPECT_EQ(shown[1].name, said);
  const std::vector<Recorded> focused = events_of(QAccessible::Focus);
  if (last.lane != first.lane) {
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused[0].child, playable_child(last));
    EXPECT_EQ(focused[0].name, cell_words(state(), last) + ", selected");
  } else {
    for (const Recorded& event : focused) EXPECT_NE(event.child, playable_child(last));
  }

  // The completed level hands the keyboard to "&Continue"; back on the board, T tells the status.
  EXPECT_EQ(QApplication::focusWidget(), &window->button(Button::cont));
  window->board_view().setFocus(Qt::BacktabFocusReason);
  recorded().clear();
  key(Qt::Key_T);
  const std::vector<Recorded> status = events_of(QAccessible::ObjectShow);
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].child, accessibility::kNoteChild);
  EXPECT_EQ(status[0].name, "Score to count: " + target + ", Total: " + target +
                                ", Time : 150, Level : 1, Score : 150, Level completed!");
}

// The key that completes the last level says both messages, and a game over by the clock is
// spoken through the notification with no key at all.
TEST_F(AccessibilityTest, BothMessagesAfterTheLastLevelAndGameOverByTheClock) {
  ASSERT_TRUE(testing::play_to_level(*window, kLastLevel));
  testing::click_route(*window, 1);
  window->board_view().setFocus();
  key(Qt::Key_End);
  recorded().clear();
  key(Qt::Key_A + lane_code(state().route[0]));
  ASSERT_TRUE(window->model().visible(single(Family::Lblpeliloppu)));
  const std::vector<Recorded> said = events_of(QAccessible::ObjectShow);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().child, accessibility::kNoteChild);
  const std::string score = std::to_string(state().score);
  EXPECT_NE(said.back().name.find(", Level completed! 150 points, score " + score + ", Game over! Score " + score),
            std::string::npos)
      << said.back().name;

  testing::click_button(*window, Button::newgame);
  testing::click_button(*window, Button::start);
  recorded().clear();
  for (int second = 0; second < kSecondsPerLevel; ++second) window->controller().countdown_second();
  const std::vector<Recorded> over = events_of(QAccessible::ObjectShow);
  ASSERT_FALSE(over.empty());
  EXPECT_EQ(over.back().child, accessibility::kNoteChild);
  EXPECT_EQ(over.back().name, "Game over! Score 0");
}

// A hidden button's access key still reaches the board, which says when the button comes, as a
// key the window takes: on the board and on a shown button alike.
TEST_F(AccessibilityTest, AHiddenButtonsAccessKeySaysWhenItComes) {
  testing::click_button(*window, Button::start);
  ASSERT_TRUE(window->board_view().hasFocus());
  for (QWidget* at : {static_cast<QWidget*>(&window->board_view()), static_cast<QWidget*>(&window->button(Button::quit))}) {
    at->setFocus();
    recorded().clear();
    key(Qt::Key_C, Qt::AltModifier);
    const std::vector<Recorded> said = events_of(QAccessible::ObjectShow);
    ASSERT_EQ(said.size(), 1u) << at->objectName().toStdString();
    EXPECT_EQ(said[0].name, "Continue comes when the level is completed");
  }
  EXPECT_EQ(window->controller().phase(), Phase::playing);
}

// A screen reader's copy of the board stays true: every part that comes into view or goes out
// of it is told, and so is every changed name.
TEST_F(AccessibilityTest, ShowingAndNamesAreKeptUpToDate) {
  testing::click_button(*window, Button::start);
  testing::click_cell(*window, state().route[1], 1);
  recorded().clear();
  testing::click_button(*window, Button::quit);
  std::vector<int> hidden, shown;
  for (const Recorded& r : events_of(QAccessible::ObjectHide)) hidden.push_back(r.child);
  for (const Recorded& r : events_of(QAccessible::ObjectShow)) shown.push_back(r.child);
  for (int column = 0; column <= 1; ++column) {
    for (const Lane lane : kAllLanes) {
      const CellRef c{lane, column};
      EXPECT_EQ(std::count(hidden.begin(), hidden.end(), playable_child(c)), 1) << column;
      EXPECT_EQ(std::count(shown.begin(), shown.end(), accessibility::overlay_child(c)), 1) << column;
      EXPECT_TRUE(cell(c)->state().invisible);
    }
  }
  EXPECT_EQ(std::count(hidden.begin(), hidden.end(), status_child(StatusPart::time)), 1);
  bool renamed = false;
  for (const Recorded& r : events_of(QAccessible::NameChanged)) {
    renamed = renamed || (r.child == accessibility::overlay_child({state().route[1], 1}) &&
                          r.name.find("computer's and player's route") != std::string::npos);
  }
  EXPECT_TRUE(renamed);
}

// The objects live as long as the window: the parts are gone with it.
TEST_F(AccessibilityTest, PartsAreFreedWithTheWindow) {
  const QAccessible::Id part = QAccessible::uniqueId(cell({Lane::b, 3}));
  const QAccessible::Id view = QAccessible::uniqueId(board);
  ASSERT_EQ(QAccessible::accessibleInterface(part), cell({Lane::b, 3}));
  TearDown();
  window.reset();
  board = nullptr;
  EXPECT_EQ(QAccessible::accessibleInterface(part), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(view), nullptr);
}

}  // namespace
}  // namespace quorvel::qt
