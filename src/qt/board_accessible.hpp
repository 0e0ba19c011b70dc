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

// The board's children: the parts a screen reader reads (screen::kPartCount of them, numbered as
// in accessible_text.hpp), and last a status bar holding the notification through which the board
// has a screen reader speak (a click's total where the focus stays, the status, the messages),
// whose one child, a label, holds what it says. Orca reads a notification's role word before its
// text, except in a status bar: there it reads the text alone.
inline constexpr int kNoteChild = screen::kPartCount;
inline constexpr int kChildCount = kNoteChild + 1;

constexpr int playable_child(screen::CellRef cell) { return screen::playable_part(cell); }
constexpr int overlay_child(screen::CellRef cell) { return screen::overlay_part(cell); }
constexpr int status_child(screen::StatusPart part) { return screen::status_part(part); }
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
// The notification inside the status bar, for tests: the object whose showing is spoken.
QAccessibleInterface* notification(const QAccessibleInterface* board);

}  // namespace accessibility
}  // namespace quorvel::qt
