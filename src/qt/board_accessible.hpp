// The board as assistive technology sees it: an accessible object for the board view with one
// child per part a screen reader reads (playable cells, solution cells, operator signs, status
// labels), and the events that tell it what changed.
#pragma once

#include <QAccessible>

#include "accessible_text.hpp"
#include "board_cursor.hpp"

namespace quorvel::qt {

class BoardView;

namespace accessibility {

// The board's children, in this order: the playable cells and then the solution's cells, each
// column by column and lane a, b, c within a column; the outer and inner sign of each gap; the
// status labels in the order of screen::status_parts().
inline constexpr int kPlayableChildren = kColumns * kLanes;
inline constexpr int kOverlayChildren = kColumns * kLanes;
inline constexpr int kSignChildren = 2 * kGaps;
inline constexpr int kStatusChildren = 7;
inline constexpr int kFirstOverlayChild = kPlayableChildren;
inline constexpr int kFirstSignChild = kFirstOverlayChild + kOverlayChildren;
inline constexpr int kFirstStatusChild = kFirstSignChild + kSignChildren;
inline constexpr int kChildCount = kFirstStatusChild + kStatusChildren;

constexpr int playable_child(screen::CellRef cell) { return cell.column * kLanes + lane_code(cell.lane); }
constexpr int overlay_child(screen::CellRef cell) { return kFirstOverlayChild + playable_child(cell); }
constexpr int status_child(screen::StatusPart part) { return kFirstStatusChild + static_cast<int>(part); }

// Lets Qt make the board's accessible object when assistive technology first asks for it; once
// per process, and nothing is made before anyone asks.
void install_factory();

// The events a screen reader follows; each costs nothing while accessibility is inactive.
// The cell under the cursor has the focus.
void cell_focused(BoardView& view, screen::CellRef cell);
// A child's name changed (a click's total on the focused cell, the status on request).
void name_changed(BoardView& view, int child);
// A playable cell was highlighted or lost its highlight.
void selection_changed(BoardView& view, screen::CellRef cell);
// A message came into view: "Level completed!" or "Game over!".
void message_shown(BoardView& view, screen::StatusPart part);

}  // namespace accessibility
}  // namespace quorvel::qt
