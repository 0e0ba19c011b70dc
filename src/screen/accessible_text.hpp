// What a screen reader says about the board: the names of its cells, signs and status labels,
// the status in one sentence, and the messages to announce. Every front end speaks these texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board_cursor.hpp"
#include "element_model.hpp"
#include "game.hpp"
#include "layout.hpp"

namespace quorvel::screen {

// "column 5, lane b, 7", with ", selected" while the cell is highlighted and, when asked for,
// the running total: "column 4, lane a, 3, selected, total 12".
std::string playable_cell_name(const ElementModel& board, CellRef cell, bool with_total = false);

// The running total as a cell's name ends with it after a click: "total 12".
std::string total_words(const ElementModel& board);

// A cell of the solution: its column, lane and digit, and the routes it lies on:
// "column 3, lane c, 8, computer's route", "..., player's route", "..., computer's and player's
// route", or nothing more when it lies on neither.
std::string overlay_cell_name(const ElementModel& board, CellRef cell);

// An operator sign by its gap, from the higher column toward the lower, as the route is counted:
// "minus, between column 6 and column 5" (the inner sign of a gap adds ", inner").
std::string sign_name(const ElementModel& board, ElementId sign);

// The status labels, each read as its caption and its value.
enum class StatusPart : std::uint8_t { target, total, time, level, score, level_completed, game_over };
inline constexpr std::array<StatusPart, 7> kStatusParts{StatusPart::target, StatusPart::total, StatusPart::time,
                                                        StatusPart::level,  StatusPart::score,
                                                        StatusPart::level_completed, StatusPart::game_over};
// The element that shows the part's value (the caption itself for the two messages).
ElementId status_value_element(StatusPart part);
// The element that shows the part's caption (the same as the value for the total and messages).
ElementId status_caption_element(StatusPart part);
bool status_shown(const ElementModel& board, StatusPart part);
// "Score to count: 25", "Total: 12", "Time : 148", "Level : 3", "Score : 120", "Game over!".
std::string status_text(const ElementModel& board, StatusPart part);

// Every shown status part in one sentence, for the key that has the whole status spoken:
// "Score to count: 25, Total: 12, Time : 148, Level : 3, Score : 120".
std::string status_summary(const ElementModel& board);

// The message to announce when an element changes: "Level completed!" or "Game over!" as it
// comes into view; none for any other change.
std::optional<std::string> announcement(const ElementModel& board, ElementId changed);

// The parts of the board a screen reader reads, numbered alike for every front end: the playable
// cells, then the solution's cells, each column by column and lane a, b, c within a column; the
// outer and inner sign of each gap; the status labels in the order of kStatusParts.
inline constexpr int kPlayableParts = kColumns * kLanes;
inline constexpr int kOverlayParts = kColumns * kLanes;
inline constexpr int kSignParts = 2 * kGaps;
inline constexpr int kStatusPartCount = static_cast<int>(kStatusParts.size());
inline constexpr int kFirstOverlayPart = kPlayableParts;
inline constexpr int kFirstSignPart = kFirstOverlayPart + kOverlayParts;
inline constexpr int kFirstStatusPart = kFirstSignPart + kSignParts;
inline constexpr int kPartCount = kFirstStatusPart + kStatusPartCount;

enum class PartKind : std::uint8_t { playable_cell, overlay_cell, sign, status };

constexpr int playable_part(CellRef cell) { return cell.column * kLanes + lane_code(cell.lane); }
constexpr int overlay_part(CellRef cell) { return kFirstOverlayPart + playable_part(cell); }
constexpr int status_part(StatusPart part) { return kFirstStatusPart + static_cast<int>(part); }
constexpr PartKind part_kind(int part) {
  if (part < kFirstOverlayPart) return PartKind::playable_cell;
  if (part < kFirstSignPart) return PartKind::overlay_cell;
  return part < kFirstStatusPart ? PartKind::sign : PartKind::status;
}
// The cell of a playable or overlay part.
constexpr CellRef cell_of_part(int part) {
  const int index = part % kPlayableParts;
  return {kAllLanes[static_cast<std::size_t>(index % kLanes)], index / kLanes};
}
constexpr StatusPart status_of_part(int part) {
  return kStatusParts[static_cast<std::size_t>(part - kFirstStatusPart)];
}
// The part that reads an element, or none (lines, buttons).
std::optional<int> part_of(ElementId element);
// The element a part shows; the value's element for a status label.
ElementId element_of_part(int part);
// Whether a part is in view, the game being in `phase`: a status label while its value shows; the
// overlay's digits and the signs not while they are the decorative board between games.
bool part_shown(const ElementModel& board, Phase phase, int part);
// Where a part lies on the board, in twips; a status label with its caption.
Rect part_rect(int part);

// Why the rules refused a click on a playable cell at a level, in a few words: the route starts in
// column `level` (or goes on from where it stands), and each cell must be next to the one above it.
std::string refusal_words(const ElementModel& board, int level, CellRef cell);
// What a completed level brought and where the score stands: "150 points, score 281".
std::string points_words(int points, int score);
// The sign a route takes from a cell's column toward column 0, as a screen reader reads it.
std::string sign_toward_column_0(const ElementModel& board, int column);
// Why a key of the board did nothing, in a few words, so that a dead key is told from a lost one:
// "the route already starts here" (Home in the route's first column), "column 0 ends the route"
// (End there), "no cell further left" (an arrow at the end of the track), and for a click the
// board did not take, "cells are taken while a level is played".
std::string_view unmoved_words(BoardKey key);
// Why a button's access key did nothing: "Continue comes when the level is completed".
std::string_view absent_button_words(Button button);
// The score the board shows.
int shown_score(const ElementModel& board);

// What a screen reader is told as the level pauses, the player's own pause or the automatic one
// ("Paused. Press P to go on.", "Paused while away. Press P to go on."); it is also the name of
// every cell while the track is covered, so no digit is read.
std::string_view pause_words(bool away);
// Going on from a pause: "Going on, 148 seconds left".
std::string going_on_words(int timeleft);
// The clock's milestones, said as the countdown reaches them: "60 seconds left", "30 seconds
// left", "10 seconds left"; none at any other second.
std::optional<std::string> milestone_words(int timeleft);

}  // namespace quorvel::screen
