// The player gate lets through only what a player can cause on the window as it stands: a click
// on a visible, enabled playable cell, a press of a visible button, a second while Tmr2 runs.
#include <gtest/gtest.h>

#include <functional>

#include "gated_game.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {
namespace {

using testing::GatedGame;

struct GateCase {
  const char* name;
  std::function<void(GatedGame&)> set_up;
  std::function<bool(PlayerGate&)> event;
  bool delivered;
};

// Each case runs on a game of its own, through the gate every front end delivers events by, and
// shows that a refused event leaves the game exactly as it was.
TEST(PlayerGate, RefusesWhatThePlayerCannotReachAndDeliversTheRest) {
  auto start = [](GatedGame& d) { ASSERT_TRUE(d.press(Button::start)); };
  auto quit = [](GatedGame& d) {
    ASSERT_TRUE(d.press(Button::start));
    ASSERT_TRUE(d.press(Button::quit));
  };
  const GateCase cases[] = {
      {"hidden button: Quit between games", [](GatedGame&) {}, [](PlayerGate& g) { return g.press(Button::quit); }, false},
      {"hidden button: Continue during play", start, [](PlayerGate& g) { return g.press(Button::cont); }, false},
      {"hidden button: Start during play", start, [](PlayerGate& g) { return g.press(Button::start); }, false},
      {"shown button: Start between games", [](GatedGame&) {}, [](PlayerGate& g) { return g.press(Button::start); }, true},
      {"hidden cell: column 2 at level 1", start, [](PlayerGate& g) { return g.click(Lane::b, 2); }, false},
      {"hidden cell: any cell between games", [](GatedGame&) {}, [](PlayerGate& g) { return g.click(Lane::a, 0); }, false},
      {"hidden cell: under the solution", quit, [](PlayerGate& g) { return g.click(Lane::a, 0); }, false},
      {"no such column", start, [](PlayerGate& g) { return g.click(Lane::a, kColumns); }, false},
      {"shown cell: column 1 at level 1", start, [](PlayerGate& g) { return g.click(Lane::c, 1); }, true},
      {"second while stopped: between games", [](GatedGame&) {}, [](PlayerGate& g) { return g.tick(); }, false},
      {"second while stopped: after quit", quit, [](PlayerGate& g) { return g.tick(); }, false},
      {"second while running", start, [](PlayerGate& g) { return g.tick(); }, true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    GatedGame d;
    c.set_up(d);
    PlayerGate& gate = d.gate;
    const GameState before = d.state();
    const RandomSource stream = d.game.random();
    EXPECT_EQ(c.event(gate), c.delivered);
    if (!c.delivered) {
      EXPECT_EQ(d.state().level, before.level);
      EXPECT_EQ(d.state().timeleft, before.timeleft);
      EXPECT_EQ(d.state().clicked, before.clicked);
      EXPECT_TRUE(d.game.random() == stream);
    }
  }
}

}  // namespace
}  // namespace quorvel::screen
