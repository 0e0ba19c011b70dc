// Building the screen reader's texts from what the board shows.
#include "accessible_text.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "element_table.hpp"
#include "number_text.hpp"

namespace quorvel::screen {
namespace {

// A caption without the leading space of a number: " 7" reads "7", "-12" stays.
std::string_view trimmed(std::string_view caption) {
  while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
  while (!caption.empty() && caption.back() == ' ') caption.remove_suffix(1);
  // A caption of nothing but spaces comes out empty. The result views the caller's characters, so
  // it must not outlive them.
  return caption;
}

// Column first, then lane, then the trimmed digit: a caption of " 7" in column 3 gives "column 3,
// lane ", the lane's letter and ", 7".
std::string cell_words(std::string_view digit, CellRef cell) {
  std::string name = "column " + std::to_string(cell.column) + ", lane ";
  name += lane_letter(cell.lane);
  name += ", ";
  name += trimmed(digit);
  return name;
}

// Matches the bare sign, so the caller trims the caption first; a sign not listed is read as it
// stands.
std::string_view operator_word(std::string_view sign) {
  if (sign == "+") return "plus";
  if (sign == "-") return "minus";
  if (sign == "x") return "times";
  return sign;
}

}  // namespace

// The total goes last, after the selection, and is the one the board shows at the moment of the
// call.
std::string playable_cell_name(const ElementModel& board, CellRef cell, bool with_total) {
  const ElementId id = playable_cell(cell);
  std::string name = cell_words(board.caption(id), cell);
  if (board.selected(id)) name += ", selected";
  if (with_total) name += ", " + total_words(board);
  return name;
}

std::string total_words(const ElementModel& board) {
  return "total " + std::string(trimmed(board.caption(single(Family::Lbltotal1))));
}

// The two routes are marked independently on the same label: the computer's by the text colour,
// the player's by the background. Changing either colour elsewhere changes what is read here.
std::string overlay_cell_name(const ElementModel& board, CellRef cell) {
  const ElementState& state = board.element(overlay_cell(cell));
  std::string name = cell_words(state.caption, cell);
  const bool computer = state.fore == kPureRed;
  const bool player = shows_selected(state.back);
  // Tested first, because a cell on both routes would otherwise be taken by the branch for the
  // computer's alone.
  if (computer && player) {
    name += ", computer's and player's route";
  } else if (computer) {
    name += ", computer's route";
  } else if (player) {
    name += ", player's route";
  }
  return name;
}

// A sign's index is the lower of the two columns it stands between, and the higher is named first:
// index 2 reads "between column 3 and column 2". An outer and an inner sign can share an index, so
// the inner one says so.
std::string sign_name(const ElementModel& board, ElementId sign) {
  std::string name(operator_word(trimmed(board.caption(sign))));
  name += ", between column " + std::to_string(sign.index + 1) + " and column " + std::to_string(sign.index);
  if (sign.family == Family::Lblmerkkib) name += ", inner";
  return name;
}

// The element whose caption holds the part's changing text, and whose visibility decides whether
// the part is shown.
ElementId status_value_element(StatusPart part) {
  switch (part) {
    case StatusPart::target: return single(Family::Lbltavoite2);
    case StatusPart::total: return single(Family::Lbltotal1);
    case StatusPart::time: return single(Family::Lbltime2);
    case StatusPart::level: return single(Family::Lbllevel2);
    case StatusPart::score: return single(Family::Lblscore2);
    case StatusPart::level_completed: return single(Family::Lbllevelcomp);
    case StatusPart::game_over: break;
  }
  return single(Family::Lblpeliloppu);
}

// The total and the two messages have no separate caption element, so their value element stands
// in for it. Callers can then treat every part as a pair, which may be the same element twice.
ElementId status_caption_element(StatusPart part) {
  switch (part) {
    case StatusPart::target: return single(Family::Lbltavoite1);
    case StatusPart::time: return single(Family::Lbltime1);
    case StatusPart::level: return single(Family::Lbllevel1);
    case StatusPart::score: return single(Family::Lblscore1);
    default: return status_value_element(part);
  }
}

bool status_shown(const ElementModel& board, StatusPart part) { return board.visible(status_value_element(part)); }

// The word for the total is supplied here, as no element carries it; the two messages are whole
// sentences already and are read untouched.
std::string status_text(const ElementModel& board, StatusPart part) {
  const std::string_view value = board.caption(status_value_element(part));
  switch (part) {
    case StatusPart::total: return "Total: " + std::string(trimmed(value));
    case StatusPart::level_completed:
    case StatusPart::game_over: return std::string(value);
    default: break;
  }
  // The captions end in ":" and the values start with a space: "Time :" and " 148".
  return std::string(board.caption(status_caption_element(part))) + " " + std::string(trimmed(value));
}

// Hidden parts leave no stray comma, and the result is empty when none is shown.
std::string status_summary(const ElementModel& board) {
  std::string summary;
  for (const StatusPart part : kStatusParts) {
    if (!status_shown(board, part)) continue;
    if (!summary.empty()) summary += ", ";
    summary += status_text(board, part);
  }
  return summary;
}

// A message whose caption is set while it is hidden gives nothing; it is announced for a change
// that finds it visible.
std::optional<std::string> announcement(const ElementModel& board, ElementId changed) {
  for (const StatusPart part : {StatusPart::level_completed, StatusPart::game_over}) {
    if (changed == status_value_element(part) && board.visible(changed)) return std::string(board.caption(changed));
  }
  return std::nullopt;
}

// Outer and inner signs alternate in the numbering: index 3 gives kFirstSignPart + 6 for the outer
// and + 7 for the inner. element_of_part undoes this, so the two must change together. A status
// part's caption and value both lead to the one part.
std::optional<int> part_of(ElementId element) {
  if (is_cell(element.family)) {
    const CellRef cell{cell_lane(element.family), element.index};
    return is_playable(element.family) ? playable_part(cell) : overlay_part(cell);
  }
  if (element.family == Family::Lblmerkkia) return kFirstSignPart + 2 * element.index;
  if (element.family == Family::Lblmerkkib) return kFirstSignPart + 2 * element.index + 1;
  for (const StatusPart part : kStatusParts) {
    if (element == status_value_element(part) || element == status_caption_element(part)) return status_part(part);
  }
  return std::nullopt;
}

// The way back from part_of, except that a status part gives its value element even if its caption
// was what led to it.
ElementId element_of_part(int part) {
  switch (part_kind(part)) {
    case PartKind::playable_cell: return playable_cell(cell_of_part(part));
    case PartKind::overlay_cell: return overlay_cell(cell_of_part(part));
    case PartKind::sign: {
      // An offset of 7 is odd and halves to 3, so it is inner sign 3.
      const int index = part - kFirstSignPart;
      return index % 2 == 0 ? outer_sign(index / 2) : inner_sign(index / 2);
    }
    case PartKind::status: break;
  }
  return status_value_element(status_of_part(part));
}

// Between games the overlay's digits and the signs are the decorative board, which "&Start"
// stands over: nothing to read.
bool part_shown(const ElementModel& board, Phase phase, int part) {
  const PartKind kind = part_kind(part);
  const bool decorative = kind == PartKind::overlay_cell || kind == PartKind::sign;
  if (decorative && phase == Phase::idle) return false;
  // Playable cells and status parts go by visibility alone, in every phase.
  return board.visible(element_of_part(part));
}

// A status part covers its caption and value together. With a caption at left 100, width 50, and a
// value at left 160, width 40, the part starts at 100 and is 200 - 100 = 100 wide.
Rect part_rect(int part) {
  if (part_kind(part) != PartKind::status) return element_look(element_of_part(part)).rect;
  const StatusPart status = status_of_part(part);
  const Rect caption = element_look(status_caption_element(status)).rect;
  const Rect value = element_look(status_value_element(status)).rect;
  const int left = std::min(caption.left, value.left), top = std::min(caption.top, value.top);
  return {left, top, std::max(caption.left + caption.width, value.left + value.width) - left,
          std::max(caption.top + caption.height, value.top + value.height) - top};
}

namespace {

bool column_selected(const ElementModel& board, int column) {
  for (const Lane lane : kAllLanes) {
    if (board.selected(playable_cell(lane, column))) return true;
  }
  return false;
}

}  // namespace

// With level 5, columns 5 and 4 highlighted and a cell in column 1, column 2 is not highlighted,
// so lowest walks from 6 to 4 and the answer is "go on in column 3". With nothing highlighted
// lowest stays at 6, above the level, and the answer is "start in column 5".
std::string refusal_words(const ElementModel& board, int level, CellRef cell) {
  const int next = cell.column + 1;
  // The bound comes first so that a cell in the last column does not ask for a column beyond it.
  if (next <= kLastColumn && column_selected(board, next)) return "not adjacent";
  // The highlight runs from the route's first column, `level`, down; it goes on below its lowest.
  int lowest = level + 1;
  while (lowest > next && column_selected(board, lowest - 1)) --lowest;
  if (lowest > level) return "start in column " + std::to_string(level);
  return "go on in column " + std::to_string(lowest - 1);
}

std::string points_words(int points, int score) {
  return std::to_string(points) + " points, score " + std::to_string(score);
}

// The sign between a column and the next lower one has the lower one's index, so column 4 reads
// outer sign 3. Column 0 has no such sign, and the check keeps the index from going negative.
std::string sign_toward_column_0(const ElementModel& board, int column) {
  if (column <= 0) return "no sign: column 0 ends the route";
  return sign_name(board, outer_sign(column - 1));
}

std::string_view unmoved_words(BoardKey key) {
  switch (key) {
    case BoardKey::home: return "the route already starts here";
    case BoardKey::end: return "column 0 ends the route";
    case BoardKey::left: return "no cell further left";
    case BoardKey::right: return "no cell further right";
    case BoardKey::up: return "no cell further up";
    case BoardKey::down: return "no cell further down";
    default: return "cells are taken while a level is played";
  }
}

std::string_view absent_button_words(Button button) {
  switch (button) {
    case Button::start: return "Start comes after New game";
    case Button::cont: return "Continue comes when the level is completed";
    case Button::quit: return "Quit comes while a level is played";
    case Button::newgame: return "New game comes when the game is over";
  }
  return {};
}

// Read back from the label's caption, so it is the score on show; a caption that is not a number
// counts as 0.
int shown_score(const ElementModel& board) {
  return static_cast<int>(read_number_text(board.caption(status_value_element(StatusPart::score))).value_or(0));
}

std::string_view pause_words(bool away) {
  return away ? "Paused while away. Press P to go on." : "Paused. Press P to go on.";
}

std::string going_on_words(int timeleft) { return "Going on, " + std::to_string(timeleft) + " seconds left"; }

// Matches exact values: a count that went from 31 straight to 29 would give no words for 30.
std::optional<std::string> milestone_words(int timeleft) {
  if (timeleft != 60 && timeleft != 30 && timeleft != 10) return std::nullopt;
  return std::to_string(timeleft) + " seconds left";
}

}  // namespace quorvel::screen
