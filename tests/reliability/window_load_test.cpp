// The real window under load: random clicks and key presses in thousands, windows closed and
// destroyed in the middle of a level, and the window always agreeing with its element model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimerEvent>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "environment.hpp"
#include "frmmm.hpp"
#include "player_events.hpp"
#include "window_player.hpp"

namespace quorvel::reliability {
namespace {

using qt::Frmmm;
using qt::testing::cell_centre;

constexpr std::array<char, 4> kAccessKeys{'s', 'c', 'q', 'n'};  // the letters after "&" in the captions

// The game state as far as a click or key that reaches nothing must leave it.
struct Visible {
  GameState state;
  screen::ElementModel board;
  bool same_as(const Frmmm& window) const {
    const GameState& now = window.game().state();
    return now.level == state.level && now.score == state.score && now.timeleft == state.timeleft &&
           now.clicked == state.clicked && now.total == state.total && now.target == state.target &&
           window.model().countdown_running() == board.countdown_running() && same_cells(window.model());
  }
  bool same_cells(const screen::ElementModel& now) const {
    for (int c = 0; c < kColumns; ++c) {
      for (const Lane lane : kAllLanes) {
        const auto& a = now.element(playable_cell(lane, c));
        const auto& b = board.element(playable_cell(lane, c));
        if (a.back != b.back || a.visible != b.visible || a.caption != b.caption) return false;
      }
    }
    return true;
  }
};

struct LoadCounts {
  std::uint64_t events = 0;
  std::uint64_t cell_clicks = 0;
  std::uint64_t key_presses = 0;
  std::uint64_t ticks = 0;
  std::uint64_t windows_closed_mid_level = 0;
  std::uint64_t checks = 0;
  std::uint64_t highest_level = 0;
};

class WindowLoad {
 public:
  explicit WindowLoad(std::uint64_t seed) : random_(seed) { open_window(); }

  // One random event at the window, then every check; the faults found, empty when all hold.
  std::vector<std::string> step() {
    ++counts_.events;
    faults_.clear();
    action_ = std::string("in ") + phase_name(phase()) + ": ";
    clock_->advance(std::chrono::milliseconds(uniform(0, 300)));
    const int roll = uniform(0, 999);
    if (roll < 350) {
      click_cell_place();
    } else if (roll < 600) {
      click_route_step();
    } else if (roll < 630) {
      click_whole_route();
    } else if (roll < 700) {
      click_anywhere();
    } else if (roll < 760) {
      click_button_place();
    } else if (roll < 820) {
      press_access_key();
    } else if (roll < 860) {
      press_other_key();
    } else if (roll < 940) {
      tick();
    } else if (roll < 985) {
      QCoreApplication::processEvents();  // paints what piled up, lets animated presses finish
    } else {
      close_mid_level();
    }
    check();
    if (std::getenv("WINDOW_LOAD_TRACE") != nullptr) std::cout << counts_.events - 1 << " " << where() << std::endl;
    return faults_;
  }

  const LoadCounts& counts() const { return counts_; }
  std::string where() const {
    return action_ + "; now phase " + phase_name(window_->controller().phase()) + ", level " +
           std::to_string(window_->game().state().level);
  }

 private:
  void open_window() {
    clock_ = std::make_unique<PlayerClock>();
    window_ = std::make_unique<Frmmm>(clock_->churn(), clock_->countdown());
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    checker_ = InvariantChecker();
    // A press delivered late by the event loop (an access key's click comes a moment after the
    // key) may be one of several in a row: check after each, as the game sees them one by one.
    for (const Button which : kAllButtons) {
      QObject::connect(&window_->button(which), &QPushButton::clicked, window_.get(), [this] { check(); });
    }
  }

  int level() const { return window_->game().state().level; }
  Phase phase() const { return window_->controller().phase(); }

  // A left click (now and then a double click) at a point of the window, on whatever widget
  // lies uppermost there, as the mouse would give it.
  void click_at(QPoint point) {
    QWidget* target = window_->childAt(point);
    if (target == nullptr) target = window_.get();
    note("click at " + std::to_string(point.x()) + "," + std::to_string(point.y()) + " on " +
         target->objectName().toStdString());
    const QPoint local = target->mapFrom(window_.get(), point);
    if (chance(0.05)) {
      QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
    } else {
      QTest::mouseClick(target, chance(0.03) ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier, local);
    }
  }

  // A click on a cell's place; a hidden cell there must take none.
  void click_cell(Lane lane, int column) {
    ++counts_.cell_clicks;
    const bool shown = window_->model().visible(playable_cell(lane, column));
    const Visible before{window_->game().state(), window_->model()};
    click_at(cell_centre(lane, column));
    if (!shown && !before.same_as(*window_)) faults_.emplace_back("a click on a hidden cell changes nothing");
  }

  void click_cell_place() {
    const int column = chance(0.7) ? uniform(0, std::max(0, int{level()})) : uniform(0, kLastColumn);
    click_cell(static_cast<Lane>(uniform(0, kLanes - 1)), column);
  }

  void click_route_step() {
    const PlayerEvent event = route_step(window_->game().state(), window_->model());
    click_cell(event.lane, event.column);
  }

  // The computer's route from the level down, each click checked, which completes the level.
  void click_whole_route() {
    for (int column = level(); column >= 0 && window_->controller().phase() == Phase::playing; --column) {
      const PlayerEvent event = route_step(window_->game().state(), window_->model());
      click_cell(event.lane, event.column);
      if (column > 0) check();
    }
  }

  void click_anywhere() {
    click_at({uniform(0, window_->width() - 1), uniform(0, window_->height() - 1)});
  }

  // Mostly spares a game in progress from "&Quit", so that games get past the first levels.
  std::size_t pick_button() {
    const auto which = static_cast<std::size_t>(uniform(0, 3));
    const bool quitting = kAllButtons[which] == Button::quit && window_->model().visible(button_element(Button::quit));
    return quitting && chance(0.8) ? 0 : which;
  }

  void click_button_place() {
    const QPushButton& button = window_->button(kAllButtons[pick_button()]);
    click_at(button.geometry().center());
  }

  // Alt with a button's letter; the button of a hidden one must not be pressed.
  void press_access_key() {
    ++counts_.key_presses;
    const std::size_t which = pick_button();
    const bool shown = window_->model().visible(button_element(kAllButtons[which]));
    const Visible before{window_->game().state(), window_->model()};
    note(std::string("Alt+") + kAccessKeys[which]);
    QTest::keyClick(window_.get(), kAccessKeys[which], Qt::AltModifier);
    if (!shown && !before.same_as(*window_)) faults_.emplace_back("the access key of a hidden button does nothing");
    // A shown button goes down for a moment and is clicked when the event loop next runs, by
    // which time the game may have moved on and hidden it.
  }

  // Keys the window has no use for, and the keys that move and use the focus.
  void press_other_key() {
    ++counts_.key_presses;
    constexpr std::array<Qt::Key, 8> kKeys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Escape,
                                           Qt::Key_X,     Qt::Key_S,      Qt::Key_Enter, Qt::Key_F4};
    const Qt::Key key = kKeys[static_cast<std::size_t>(uniform(0, kKeys.size() - 1))];
    QWidget* focus = QApplication::focusWidget();
    note("key " + std::to_string(key) + " to " + (focus != nullptr ? focus->objectName().toStdString() : "the window"));
    QTest::keyClick(focus != nullptr ? focus : window_.get(), key, chance(0.2) ? Qt::ShiftModifier : Qt::NoModifier);
  }

  // A second of the countdown, as its timer delivers it; now and then until the time runs out.
  void tick() {
    const int seconds = chance(0.02) ? kSecondsPerLevel : 1;
    for (int i = 0; i < seconds && window_->countdown_timer().isActive(); ++i) {
      ++counts_.ticks;
      note("tick");
      clock_->advance(std::chrono::seconds(1));
      qt::testing::fire_countdown_timer(*window_);
      if (i + 1 < seconds) check();
    }
  }

  // The player closes the window while the countdown runs, with clicks and paints still queued;
  // it is destroyed at once or later by the event loop, and a fresh window takes its place.
  void close_mid_level() {
    if (phase() != Phase::playing) return;
    ++counts_.windows_closed_mid_level;
    note("close mid-level");
    const QPoint cell = cell_centre(Lane::b, 0);
    QCoreApplication::postEvent(&window_->board_view(),
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(cell), QPointF(window_->mapToGlobal(cell)),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    window_->board_view().update();
    window_->close();
    if (chance(0.5)) {
      window_.reset();
    } else {
      window_.release()->deleteLater();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
    open_window();
  }

  void check() {
    ++counts_.checks;
    counts_.highest_level = std::max<std::uint64_t>(counts_.highest_level, static_cast<std::uint64_t>(level()));
    for (std::string& fault : checker_.check(window_->model(), window_->game().state(), phase())) faults_.push_back(std::move(fault));
    for (const Button which : kAllButtons) {
      if (window_->button(which).isVisibleTo(window_.get()) != window_->model().visible(button_element(which))) {
        faults_.emplace_back("the window's buttons show what the model shows");
      }
    }
    if (window_->countdown_timer().isActive() != window_->model().countdown_running()) {
      faults_.emplace_back("Tmr2 runs exactly while the model's countdown does");
    }
  }

  void note(const std::string& what) { action_ += action_.back() == ' ' ? what : ", " + what; }

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int uniform(int low, std::size_t high) { return uniform(low, static_cast<int>(high)); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
  std::unique_ptr<PlayerClock> clock_;
  std::unique_ptr<Frmmm> window_;
  InvariantChecker checker_;
  LoadCounts counts_;
  std::vector<std::string> faults_;
  std::string action_;  // what the current step did, for the report of a failure
};

// Thousands of random clicks and key presses at the real window, some windows closed in the
// middle of a level: nothing crashes and the window always agrees with the element model.
TEST(WindowLoad, RandomClicksAndKeysKeepWindowAndModelAgreeing) {
  std::random_device device;
  const std::uint64_t seed = env_or("WINDOW_LOAD_SEED", (std::uint64_t{device()} << 32) | device());
  const std::uint64_t events = env_or("WINDOW_LOAD_EVENTS", 10000);
  std::cout << "window load: WINDOW_LOAD_SEED=" << seed << " WINDOW_LOAD_EVENTS=" << events << std::endl;

  WindowLoad load(seed);
  for (std::uint64_t i = 0; i < events; ++i) {
    const std::vector<std::string> faults = load.step();
    if (faults.empty()) continue;
    std::string text;
    for (const std::string& fault : faults) text += "\n  broken: " + fault;
    FAIL() << "WINDOW_LOAD_SEED=" << seed << " event " << i << ", " << load.where() << text;
  }
  const LoadCounts& c = load.counts();
  std::cout << "events: " << c.events << ", cell clicks: " << c.cell_clicks << ", key presses: " << c.key_presses
            << ", ticks: " << c.ticks << ", windows closed mid-level: " << c.windows_closed_mid_level
            << ", checks: " << c.checks << ", highest level: " << c.highest_level << std::endl;
  // A short run (the leak check's) may well end before a level is played long enough to close.
  if (events >= 10000) {
    EXPECT_GT(c.windows_closed_mid_level, 0u);
  }
}

// A button hidden while it has the keyboard focus keeps the focus when no other button is shown
// at that moment ("&Quit" hides "&Quit" and then "&Continue"); Space must not press it.
TEST(WindowLoad, HiddenButtonWithFocusTakesNoKey) {
  PlayerClock clock;
  Frmmm window(clock.churn(), clock.countdown());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(&window.button(Button::start), Qt::LeftButton);
  const GameState& state = window.game().state();
  for (int column = state.level; column >= 0; --column) {
    const QPoint cell = cell_centre(state.route[static_cast<std::size_t>(column)], column);
    QTest::mouseClick(&window.board_view(), Qt::LeftButton, Qt::NoModifier, cell);
  }
  ASSERT_EQ(shown_phase(window.model()), Phase::completed);
  window.button(Button::cont).setFocus(Qt::TabFocusReason);
  QTest::mouseClick(&window.button(Button::quit), Qt::LeftButton);
  ASSERT_EQ(shown_phase(window.model()), Phase::ended);

  // The game's end hands the keyboard to "&New game"; the hidden "&Continue" keeps no key.
  QTest::keyClick(&window.button(Button::cont), Qt::Key_Space);

  EXPECT_EQ(shown_phase(window.model()), Phase::ended);
  EXPECT_EQ(state.level, 1);
}

}  // namespace
}  // namespace quorvel::reliability

int main(int argc, char** argv) {
  // No display is needed: the offscreen platform unless another one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
