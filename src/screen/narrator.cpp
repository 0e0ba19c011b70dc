// The screen reader's side of each event: the parts it changed, then the event's own report.
#include "narrator.hpp"

#include <utility>

namespace quorvel::screen {
namespace {

// What changed of a part in the current event.
enum PartFlag : std::uint8_t {
  part_listed = 1,           // in the list of changed parts, whose names may have changed
  part_visibility_flag = 2,  // it came into view or went out of it
  part_selection_flag = 4,   // a playable cell's highlight changed
};

// "Game over! Score 300", at the quit as when the clock or the last level ends the game.
std::string game_over_words(const ElementModel& board) {
  return status_text(board, StatusPart::game_over) + " Score " + std::to_string(shown_score(board));
}

}  // namespace

Narrator::Narrator(const ElementModel& board, const Game& game, const BoardCursor& cursor)
    : board_(board), game_(game), cursor_(cursor), part_flags_(kPartCount, 0) {}

void Narrator::begin_event(ScreenReaderHost* reader) {
  reader_ = reader;
  announced_.clear();
  score_before_ = shown_score(board_);
  phase_before_ = game_.flow().phase;
}

void Narrator::element_changed(ElementId element, ElementChange change) {
  if (change == ElementChange::visible && announcement(board_, element)) {
    announced_.push_back(element == single(Family::Lbllevelcomp) ? StatusPart::level_completed : StatusPart::game_over);
  }
  if (listening()) note_part(element, change);
}

// The decorative board's digits and signs are read only outside the time between games, so they
// come into view and go out of it as a game begins and as one is left.
void Narrator::note_decorative_parts() {
  for (int column = 0; column <= kLastColumn; ++column) {
    for (const Lane lane : kAllLanes) note_part(overlay_cell(lane, column), ElementChange::visible);
    if (column < kLastColumn) {
      note_part(outer_sign(column), ElementChange::visible);
      note_part(inner_sign(column), ElementChange::visible);
    }
  }
}

std::string Narrator::messages() const {
  std::string text;
  const int score = shown_score(board_);
  for (const StatusPart part : announced_) {
    if (!text.empty()) text += ", ";
    if (part == StatusPart::level_completed) {
      text += status_text(board_, part) + ' ' + points_words(score - score_before_, score);
    } else {
      text += game_over_words(board_);
    }
  }
  return text;
}

void Narrator::note_part(ElementId element, ElementChange change) {
  const std::optional<int> part = part_of(element);
  if (!part) return;
  std::uint8_t& flags = part_flags_[static_cast<std::size_t>(*part)];
  if ((flags & part_listed) == 0) changed_parts_.push_back(*part);
  flags |= part_listed;
  // A status label shows while its value does.
  const bool shows_part = part_kind(*part) != PartKind::status || element == element_of_part(*part);
  if (change == ElementChange::visible && shows_part) flags |= part_visibility_flag;
  if (change == ElementChange::back && part_kind(*part) == PartKind::playable_cell) flags |= part_selection_flag;
}

void Narrator::tell_changes(bool by_key) {
  if (!listening()) return;
  if ((phase_before_ == Phase::idle) != (game_.flow().phase == Phase::idle)) note_decorative_parts();
  const int told_by_key = by_key ? playable_part(cursor_.position()) : -1;  // no part is -1
  for (const int part : changed_parts_) {
    const std::uint8_t flags = std::exchange(part_flags_[static_cast<std::size_t>(part)], 0);
    if ((flags & part_visibility_flag) != 0) reader_->part_shown(part, part_shown(part));
    if (part != told_by_key) rename(part);
    if ((flags & part_selection_flag) != 0) reader_->part_selected(part, board_.selected(element_of_part(part)));
  }
  changed_parts_.clear();
}

// A click leaves its cell highlighted exactly when the rules took it: a refused click changes no
// background, and an accepted one on a highlighted cell keeps it so.
std::string Narrator::click_report(CellRef cell) const {
  std::string text;
  if (!board_.visible(playable_cell(cell))) {
    text = total_words(board_);  // the click that ends the game hides the cells
  } else if (board_.selected(playable_cell(cell))) {
    text = playable_cell_name(board_, cell, true);
  } else {
    text = playable_cell_name(board_, cell) + ", " + refusal_words(board_, game_.flow().level, cell);
  }
  const std::string brought = messages();
  if (!brought.empty()) (text += ", ") += brought;
  return text;
}

void Narrator::tell_click(CellRef cell) {
  if (listening()) say(click_report(cell));
}

// A click says what it did; then, where the cursor moved on, its new cell takes the focus. A move
// gives the new cell the focus; the status and sign keys are spoken; a key that did nothing says
// why, so that the player can tell it from a key that was lost.
void Narrator::tell_key(const KeyOutcome& outcome) {
  if (!listening()) return;
  const int at = playable_part(cursor_.position());
  if (outcome.status) {
    say(status_summary(board_));
    return;
  }
  if (outcome.sign) {
    say(sign_toward_column_0(board_, cursor_.position().column));
    return;
  }
  if (outcome.clicked) {
    rename(at);
    say(click_report(*outcome.clicked));
  } else if (!outcome.moved) {
    say(unmoved_words(outcome.key));
  }
  if (outcome.moved && focused_cell()) reader_->focus_cell(at, part_name(at));
}

// A new level says which level and what its target is; quitting says the game is over, with the
// score; "&New game" takes back what was said; a button's access key while the button is not
// there says when it comes.
void Narrator::tell_press(Button button, const PressOutcome& outcome) {
  if (!listening()) return;
  if (!outcome.delivered) {
    say(absent_button_words(button));
  } else if (outcome.level_started) {
    say(status_text(board_, StatusPart::level) + ", " + status_text(board_, StatusPart::target));
  } else if (button == Button::quit) {
    say(game_over_words(board_));
  } else if (button == Button::newgame) {
    say({});
  } else if (const std::string brought = messages(); !brought.empty()) {
    say(brought);
  }
}

// A milestone is said once a level: the countdown passes each second of a level once.
void Narrator::tell_second(bool caught_up) {
  if (!listening()) return;
  if (const std::string brought = messages(); !brought.empty()) {
    say(brought);
  } else if (const std::optional<std::string> milestone = milestone_words(game_.state().timeleft);
             milestone && caught_up && game_.flow().phase == Phase::playing) {
    say(*milestone);
  }
}

void Narrator::tell_pause(bool away) {
  if (listening()) say(pause_words(away));
}

void Narrator::tell_going_on() {
  if (listening()) say(going_on_words(game_.state().timeleft));
}

void Narrator::tell_board_focus() {
  if (!listening()) return;
  if (const std::optional<CellRef> cell = focused_cell()) reader_->focus_cell(playable_part(*cell), part_name(playable_part(*cell)));
}

std::optional<CellRef> Narrator::focused_cell() const {
  const CellRef at = cursor_.position();
  return board_.visible(playable_cell(at)) ? std::optional<CellRef>(at) : std::nullopt;
}

void Narrator::rename(int part) const { reader_->part_renamed(part, part_name(part)); }

void Narrator::set_cover(Cover cover) {
  if (cover == cover_) return;
  cover_ = cover;
  if (listening()) rename_track();
}

void Narrator::rename_track() const {
  for (int part = 0; part < kFirstStatusPart; ++part) {
    if (part_shown(part)) rename(part);
  }
}

// While covered a cell reads as the pause's words, so that wherever a screen reader comes back to
// its focus (the window or page shown again) it hears how to go on; a sign reads as nothing. A
// page describes each cell by its sign, and a screen reader speaks its focus's new description
// at once: a sign with the pause's words would be heard as the pause said a second time.
std::string Narrator::part_name(int part) const {
  if (covered() && part_kind(part) == PartKind::sign) return {};
  if (covered() && part_kind(part) != PartKind::status) return std::string(pause_words(cover_ == Cover::away));
  switch (part_kind(part)) {
    case PartKind::playable_cell: return playable_cell_name(board_, cell_of_part(part));
    case PartKind::overlay_cell: return overlay_cell_name(board_, cell_of_part(part));
    case PartKind::sign: return sign_name(board_, element_of_part(part));
    case PartKind::status: break;
  }
  return status_text(board_, status_of_part(part));
}

}  // namespace quorvel::screen
