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

}  // namespace

Narrator::Narrator(const ElementModel& board, const BoardCursor& cursor)
    : board_(board), cursor_(cursor), part_flags_(kPartCount, 0) {}

void Narrator::begin_event(ScreenReaderHost* reader) {
  reader_ = reader;
  messages_.clear();
}

void Narrator::element_changed(ElementId element, ElementChange change) {
  if (change == ElementChange::visible) {
    if (const std::optional<std::string> message = announcement(board_, element)) {
      if (!messages_.empty()) messages_ += ", ";
      messages_ += *message;
    }
  }
  if (listening()) note_part(element, change);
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

void Narrator::after_key(const KeyOutcome& outcome) { note_.after_key(outcome, board_, messages_); }

void Narrator::level_started() { note_.clear(); }

void Narrator::tell_changes(bool by_key, CellRef cursor_before) {
  if (!listening()) return;
  const CellRef at = cursor_.position();
  if (by_key && cursor_before != at) note_part(playable_cell(cursor_before), ElementChange::caption);
  const int told_by_key = by_key ? playable_part(at) : -1;  // no part is -1
  for (const int part : changed_parts_) {
    const std::uint8_t flags = std::exchange(part_flags_[static_cast<std::size_t>(part)], 0);
    if ((flags & part_visibility_flag) != 0) reader_->part_shown(part, part_shown(board_, part));
    if (part != told_by_key) rename(part);
    if ((flags & part_selection_flag) != 0) reader_->part_selected(part, board_.selected(element_of_part(part)));
  }
  changed_parts_.clear();
}

// A click by pointer: the cell with the running total, and the messages it brought up.
void Narrator::tell_click(CellRef cell) {
  if (!listening()) return;
  std::string text = board_.visible(playable_cell(cell)) ? playable_cell_name(board_, cell, true) : total_words(board_);
  if (!messages_.empty()) (text += ", ") += messages_;
  say(text);
}

// A move gives the new cell the screen reader's focus, and its name carries the running total
// after a click that moved the cursor on; where the cursor stays, or its cell went out of view
// (the click that ends the game hides the cells), the cell's name is spoken. A click that brings
// up "Level completed!" is spoken wherever the cursor went: the keyboard goes on to a button at
// once, and the cell's focus would be cut short before it is heard.
void Narrator::tell_key(const KeyOutcome& outcome) {
  if (!listening()) return;
  const int at = playable_part(cursor_.position());
  if (outcome.status) {
    rename(at);
    say(note_.text());
    return;
  }
  const bool focus_moves = outcome.moved && focused_cell().has_value();
  if (focus_moves) reader_->focus_cell(at, part_name(at));
  if (outcome.clicked && (!focus_moves || !messages_.empty())) {
    rename(at);
    say(part_name(at));
  }
}

// A new level says which level and what its target is; "&New game" takes back what was said.
void Narrator::tell_press(Button button, const PressOutcome& outcome) {
  if (!listening() || !outcome.delivered) return;
  if (outcome.level_started) {
    say(status_text(board_, StatusPart::level) + ", " + status_text(board_, StatusPart::target));
  } else if (button == Button::newgame) {
    say({});
  } else if (!messages_.empty()) {
    say(messages_);
  }
}

void Narrator::tell_second() {
  if (listening() && !messages_.empty()) say(messages_);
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

std::string Narrator::part_name(int part) const {
  switch (part_kind(part)) {
    case PartKind::playable_cell: return note_.cell_name(board_, cell_of_part(part), cursor_.position());
    case PartKind::overlay_cell: return overlay_cell_name(board_, cell_of_part(part));
    case PartKind::sign: return sign_name(board_, element_of_part(part));
    case PartKind::status: break;
  }
  return status_text(board_, status_of_part(part));
}

}  // namespace quorvel::screen
