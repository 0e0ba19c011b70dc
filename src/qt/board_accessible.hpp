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
// status labels in the order of screen::status_parts(); last the notification through which the
// board has a screen reader speak (a click's total where the focus stays, the status, the
// messages), whose one child, a label, holds what it says.
inline constexpr int kPlayableChildren = kColumns * kLanes;
inline constexpr int kOverlayChildren = kColumns * kLanes;
inline constexpr int kSignChildren = 2 * kGaps;
inline constexpr int kStatusChildren = 7;
inline constexpr int kFirstOverlayChild = kPlayableChildren;
inline constexpr int kFirstSignChild = kFirstOverlayChild + kOverlayChildren;
inline constexpr int kFirstStatusChild = kFirstSignChild + kSignChildren;
inline constexpr int kNoteChild = kFirstStatusChild + kStatusChildren;
inline constexpr int kChildCount = kNoteChild + 1;

constexpr int playable_child(screen::CellRef cell) { return cell.column * kLanes + lane_code(cell.lane); }
constexpr int overlay_child(screen::CellRef cell) { return kFirstOverlayChild + playable_child(cell); }
constexpr int status_child(screen::StatusPart part) { return kFirstStatusChild + static_cast<int>(part); }
// The child that shows an element of the board, or -1 (lines, buttons).
int child_of(ElementId element);

// Lets Qt make the board's accessible object when assistive technology first asks for it; once
// per process, and nothing is made before anyone asks.
void install_factory();

// The events a screen reader follows; each costs nothing while accessibility is inactive.
// The cell under the cursor has the focus.
void cell_focused(BoardView& view, screen::CellRef cell);
// A child's name changed.
void name_changed(BoardView& view, int child);
// A child came into view or went out of it.
void shown_changed(BoardView& view, int child, bool shown);
// A playable cell was highlighted or lost its highlight.
void selection_changed(BoardView& view, screen::CellRef cell);
// The notification says the view's spoken_text(). A screen reader speaks a notification as it
// shows, wherever the focus is: Qt 6.4's bridge sends a name change without the new name, which
// Orca cannot speak, so the focused cell's new name alone would go unheard.
void speak(BoardView& view);

}  // namespace accessibility
}  // namespace quorvel::qt
