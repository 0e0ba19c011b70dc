// Game flow and scoring: starting, counting down, completing, continuing, quitting, ending.
#include "game.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "display_states.hpp"
#include "evaluation.hpp"
#include "generation.hpp"
#include "number_text.hpp"
#include "selection.hpp"

namespace quorvel {
namespace {

void show_number(Board& board, Family label, std::int64_t value) {
  board.set_caption(single(label), number_text(value));
}

void show_all(Board& board, std::initializer_list<Family> labels) {
  for (const Family label : labels) board.show(single(label));
}

void hide_all(Board& board, std::initializer_list<Family> labels) {
  for (const Family label : labels) board.hide(single(label));
}

void neutralise_cells(Board& board, int column) {
  for (const Lane lane : kAllLanes) {
    board.set_back_colour(playable_cell(lane, column), kButtonFace);
    board.set_fore_colour(playable_cell(lane, column), kButtonText);
  }
}

// The score stops at the largest 16-bit value instead of wrapping. Each level scores once, so a
// game reaches at most 44 x 150 points and play never meets the limit; the sum stays defined.
std::int16_t add_saturating(std::int16_t score, std::int16_t seconds) {
  const int sum = std::min<int>(int{score} + seconds, std::numeric_limits<std::int16_t>::max());
  return static_cast<std::int16_t>(sum);
}

}  // namespace

Game::Game(Board& board, ChurnClock churn) : board_(board), churn_(std::move(churn)) {}

void Game::catch_up_churn() { random_.discard(churn_.take_pending_ticks()); }

void Game::load() {
  // The load event comes before the window dispatches anything, a churn tick included: the
  // decorative board always takes the first values of the stream, and the ticks that fall due
  // while the window is built and loaded are skipped at the next event.
  decorative_board_at_load(rules());
  draw_operators_at_creation(rules());
  flow_ = {};
}

bool Game::click_cell(Lane lane, int column) {
  if (column < 0 || column > kLastColumn) return false;
  catch_up_churn();
  const bool accepted = select_cell(state_, board_, lane, column);
  if (laskenta2(state_, board_)) kenttalapi();
  return accepted;
}

void Game::press_start() {
  catch_up_churn();
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) board_.hide(overlay_cell(lane, column));
    for (const Lane lane : kAllLanes) {
      board_.set_fore_colour(playable_cell(lane, column), kButtonText);
      board_.set_back_colour(playable_cell(lane, column), kButtonFace);
    }
    state_.clicked[static_cast<std::size_t>(column)] = 0;
  }
  state_.level = kFirstLevel;
  state_.level_scored = false;
  state_.score = 0;
  flow_ = {Phase::playing, kFirstLevel};
  startgen::draw_operators_and_route(rules());
  show_number(board_, Family::Lbllevel2, state_.level);
  show_all(board_, {Family::Lbllevel1, Family::Lbllevel2});
  show_number(board_, Family::Lblscore2, state_.score);
  show_all(board_, {Family::Lblscore1, Family::Lblscore2});
  state_.timeleft = kSecondsPerLevel;
  show_number(board_, Family::Lbltime2, state_.timeleft);
  show_all(board_, {Family::Lbltime1, Family::Lbltime2});
  board_.set_countdown_running(true);
  board_.hide(single(Family::Cmdstart));
  board_.show(single(Family::Cmdquit));
  for (int column = 2; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) board_.hide(playable_cell(lane, column));
  }
  for (int gap = 1; gap < kGaps; ++gap) {
    board_.hide(outer_sign(gap));
    board_.hide(inner_sign(gap));
  }
  for (int line = last_line_of_level(kFirstLevel) + 1; line < kConnectorLines; ++line) board_.hide(connector(line));
  startgen::reveal_first_columns(rules());
  laskenta1(rules());
}

void Game::press_continue() {
  catch_up_churn();
  // The window offers it only below the last level, but the game takes the press whenever it
  // comes: the level never passes 44, which every rule that reads it as a column relies on.
  state_.level = static_cast<std::int16_t>(std::min(state_.level + 1, kLastLevel));
  state_.level_scored = false;
  flow_ = {Phase::playing, state_.level};
  show_number(board_, Family::Lbllevel2, state_.level);
  state_.total = 0;
  show_number(board_, Family::Lbltotal1, 0);
  for (int column = 0; column < kColumns; ++column) {
    neutralise_cells(board_, column);
    state_.clicked[static_cast<std::size_t>(column)] = 0;
  }
  laskenta3(rules());
  for (int line = 0; line <= last_line_of_level(state_.level); ++line) board_.show(connector(line));
  laskenta1(rules());
  show_number(board_, Family::Lbltime2, state_.timeleft);
  show_all(board_, {Family::Lbltime1, Family::Lbltime2});
  board_.set_countdown_running(true);
}

void Game::press_quit() {
  catch_up_churn();
  hide_all(board_, {Family::Cmdquit, Family::Cmdcont, Family::Lbllevelcomp});
  board_.set_countdown_running(false);
  hide_all(board_, {Family::Lbltime1, Family::Lbltime2});
  board_.show(single(Family::Cmdnew));
  naytaoikeat(state_, board_);
  flow_.phase = Phase::ended;
}

void Game::press_new() {
  catch_up_churn();
  hide_all(board_, {Family::Cmdnew, Family::Cmdcont, Family::Lbllevelcomp, Family::Lblpeliloppu});
  board_.set_countdown_running(false);
  hide_all(board_, {Family::Lbltime1, Family::Lbltime2, Family::Lblscore1, Family::Lblscore2, Family::Lbllevel1,
                    Family::Lbllevel2, Family::Lbltavoite1, Family::Lbltavoite2});
  board_.show(single(Family::Cmdstart));
  decorative_board_for_new_game(rules());
  flow_ = {};
}

void Game::press(Button button) {
  switch (button) {
    case Button::start: press_start(); break;
    case Button::cont: press_continue(); break;
    case Button::quit: press_quit(); break;
    case Button::newgame: press_new(); break;
  }
}

void Game::tick_countdown() {
  catch_up_churn();
  // The countdown ticks only while a level is played, so timeleft is above 0 here; never below 0.
  state_.timeleft = static_cast<std::int16_t>(std::max(state_.timeleft - 1, 0));
  show_number(board_, Family::Lbltime2, state_.timeleft);
  if (state_.timeleft == 0) peliloppu();
}

void Game::kenttalapi() {
  // Once a level is completed its cells stay clickable, and a click can pass the completion test
  // again; the level's points were given at its first completion.
  if (state_.level_scored) return;
  state_.level_scored = true;
  flow_.phase = Phase::completed;
  board_.set_countdown_running(false);
  board_.show(single(Family::Lbllevelcomp));
  state_.score = add_saturating(state_.score, state_.timeleft);
  show_number(board_, Family::Lblscore2, state_.score);
  state_.timeleft = kSecondsPerLevel;
  if (state_.level >= kLastLevel) {
    peliloppu();
  } else {
    board_.show(single(Family::Cmdcont));
  }
}

void Game::peliloppu() {
  board_.set_countdown_running(false);
  board_.hide(single(Family::Cmdquit));
  naytaoikeat(state_, board_);
  board_.show(single(Family::Lblpeliloppu));
  board_.show(single(Family::Cmdnew));
  flow_.phase = Phase::ended;
}

}  // namespace quorvel
