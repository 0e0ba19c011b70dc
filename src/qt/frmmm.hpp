// The game's window: owns the board's elements, the game and the countdown, and shows them.
#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>

#include "board_view.hpp"
#include "churn_clock.hpp"
#include "element_model.hpp"
#include "game.hpp"
#include "player_gate.hpp"

namespace quorvel::qt {

class Frmmm final : public QWidget, private screen::ElementObserver {
 public:
  // Creates every element in its initial state and runs the load event; the window is shown by
  // the caller. The churn clock starts with the window.
  explicit Frmmm(ChurnClock churn = ChurnClock::steady(), QWidget* parent = nullptr);
  ~Frmmm() override;
  Frmmm(const Frmmm&) = delete;
  Frmmm& operator=(const Frmmm&) = delete;

  const screen::ElementModel& model() const { return model_; }
  screen::PlayerGate& gate() { return gate_; }
  const Game& game() const { return game_; }
  Game& game() { return game_; }
  BoardView& board_view() { return *view_; }
  QPushButton& button(Button which) { return *buttons_[static_cast<std::size_t>(which)]; }
  const QPushButton& button(Button which) const { return *buttons_[static_cast<std::size_t>(which)]; }
  // Tmr2, the once-a-second countdown; it runs exactly while the model says it does.
  const QTimer& countdown_timer() const { return tmr2_; }

 private:
  void element_changed(ElementId element) override;
  void countdown_changed(bool running) override;
  void create_buttons();

  screen::ElementModel model_;
  Game game_;
  screen::PlayerGate gate_{model_, game_};
  QTimer tmr2_;
  BoardView* view_ = nullptr;
  std::array<QPushButton*, 4> buttons_{};
};

}  // namespace quorvel::qt
