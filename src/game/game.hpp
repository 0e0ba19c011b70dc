// The game: every event of the window as a handler that runs to completion on the board.
#pragma once

#include <array>

#include "board.hpp"
#include "churn_clock.hpp"
#include "generation.hpp"
#include "random_source.hpp"
#include "state.hpp"

namespace quorvel {

enum class Button : std::uint8_t { start, cont, quit, newgame };
inline constexpr std::array<Button, 4> kAllButtons{Button::start, Button::cont, Button::quit, Button::newgame};

constexpr ElementId button_element(Button button) {
  switch (button) {
    case Button::start: return single(Family::Cmdstart);
    case Button::cont: return single(Family::Cmdcont);
    case Button::quit: return single(Family::Cmdquit);
    default: return single(Family::Cmdnew);
  }
}

// The phases a game goes through, as the game's handlers put it in them: between games, a level
// being played, a level completed and not yet left, and a game over with its solution shown.
enum class Phase : std::uint8_t { idle, playing, completed, ended };

// Where the game's flow stands, read by whatever must act on it (where the keyboard goes, what a
// screen reader reads) instead of by what the window happens to show.
struct GameFlow {
  Phase phase = Phase::idle;
  int level = 0;  // the level played, completed or ended at; 0 while idle

  friend bool operator==(const GameFlow&, const GameFlow&) = default;
};

class Game {
 public:
  // The board must outlive the game. The churn clock starts counting now.
  Game(Board& board, ChurnClock churn);

  // The window's load event: the decorative board, then the operators of every gap.
  void load();

  // A click on the playable cell of a lane and column (0..44); other columns are ignored.
  // Returns whether the click was accepted: the cell is highlighted now.
  bool click_cell(Lane lane, int column);

  void press_start();     // "&Start": a new game at level 1
  void press_continue();  // "&Continue": the next level
  void press_quit();      // "&Quit": give up and show the solution
  void press_new();       // "&New game": back to the decorative board
  void press(Button button);

  // One second of the countdown.
  void tick_countdown();

  const GameState& state() const { return state_; }
  GameFlow flow() const { return flow_; }
  const RandomSource& random() const { return random_; }

 private:
  void kenttalapi();  // level completed
  void peliloppu();   // game over
  // Every handler after the load event first skips the churn values that fell due since the
  // last event.
  void catch_up_churn();
  RulesContext rules() { return {state_, board_, random_}; }

  GameState state_;
  Board& board_;
  RandomSource random_;
  ChurnClock churn_;
  GameFlow flow_;
};

}  // namespace quorvel
