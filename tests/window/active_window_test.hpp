// The fixture of the window's tests: a shown, active window whose levels and countdown do not
// depend on the time a test takes, and the colours its pictures are read for.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <memory>
#include <optional>

#include "invariants.hpp"
#include "window_player.hpp"

namespace quorvel::qt::testing {

constexpr QRgb kGreenPixel = 0x00FF00;
constexpr QRgb kBlackPixel = 0x000000;
constexpr QRgb kYellowPixel = 0xFFFF00;  // the keyboard cursor's frame

class ActiveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = open_active_window([this] { return now_ms; });
    ASSERT_NE(window, nullptr);
  }

  // No window pauses by itself in a test that does not mean it to: a change of activation on a
  // display with no window manager, or between the tests' windows, is no player leaving.
  void TearDown() override {
    if (window && !may_pause) {
      EXPECT_FALSE(window->controller().paused()) << "the window paused by itself";
    }
  }

  // The countdown's clock moves on by `ms`, and Tmr2 fires as it would then.
  void pass_time(double ms) {
    if (!may_pause) {
      EXPECT_FALSE(window->controller().paused()) << "the window paused by itself";
    }
    now_ms += ms;
    fire_countdown_timer(*window);
  }

  // A key as the keyboard delivers it: to whatever has the focus.
  void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { press_key(*window, code, modifiers); }
  const screen::ElementModel& model() const { return window->model(); }
  const GameState& state() const { return window->game().state(); }
  // The phase the window's buttons and countdown show.
  std::optional<Phase> shown_phase() const { return reliability::shown_phase(model()); }
  // The lane of the computer's route in a column.
  Lane route_lane(int column) const { return state().route[static_cast<std::size_t>(column)]; }

  double now_ms = 0;  // the countdown's clock, moved by hand
  bool may_pause = false;  // the test pauses the level itself
  std::unique_ptr<Frmmm> window;
};

}  // namespace quorvel::qt::testing
