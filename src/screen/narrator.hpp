// What a screen reader is told of the board, the same for every front end: which parts came into
// view, were renamed or highlighted in an event, where its focus goes, and what it says. Nothing
// is told when nobody listens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accessible_text.hpp"
#include "board_cursor.hpp"
#include "board_scene.hpp"
#include "element_model.hpp"

namespace quorvel::screen {

// A front end's screen reader side. Parts are numbered as in accessible_text.hpp; a host that
// keeps its own copy of the names (a page) takes them as they come, one that asks for them when
// read (Qt) may ignore them.
class ScreenReaderHost {
 public:
  // The screen reader's focus goes to a playable cell, which it reads by this name.
  virtual void focus_cell(int part, std::string_view name) = 0;
  // A screen reader is to say this text now, wherever the focus is; an empty text takes back
  // what was said before, so that nothing stale is left to be read.
  virtual void speak(std::string_view text) = 0;
  // A part came into view or went out of it, or its name changed.
  virtual void part_shown(int part, bool shown) = 0;
  virtual void part_renamed(int part, std::string_view name) = 0;
  // A playable cell was highlighted or lost its highlight.
  virtual void part_selected(int part, bool selected) = 0;

 protected:
  ~ScreenReaderHost() = default;
};

// A part's name says what the board shows there, and only that: what an event brought (a
// click's total, a message, the status) is said once, as the event's report.
class Narrator {
 public:
  // Narrates `board`, the game played on it and the keyboard's `cursor` on it; all must outlive
  // the narrator.
  Narrator(const ElementModel& board, const Game& game, const BoardCursor& cursor);

  // An event of the player's begins; `reader` listens to it, or nobody does (null).
  void begin_event(ScreenReaderHost* reader);
  bool listening() const { return reader_ != nullptr; }
  // An element changed: its part is noted to be told at the event's end, and "Level completed!"
  // and "Game over!" are kept, as they come into view, to be said with the event.
  void element_changed(ElementId element, ElementChange change);
  // The messages that came up in this event, joined in order, each with the score it left:
  // "Level completed! 150 points, score 300", "Game over! Score 300".
  std::string messages() const;

  // The parts the event changed are told; after a key, the cursor's own cell is left to the
  // key's report.
  void tell_changes(bool by_key);
  // Each event's own report.
  void tell_click(CellRef cell);
  void tell_key(const KeyOutcome& outcome);
  void tell_press(Button button, const PressOutcome& outcome);
  // A second of the countdown: the messages it brought ("Game over!"), or a milestone of the
  // clock when it is `caught_up` (no later second is due already: a late timer's catching up
  // says none of the milestones it passes).
  void tell_second(bool caught_up = true);
  // The level paused, by the player or by itself, and went on: "Paused. Press P to go on.",
  // "Going on, 148 seconds left".
  void tell_pause(bool away);
  void tell_going_on();
  // The keyboard is going to the board: the screen reader's focus goes to its cell.
  void tell_board_focus();

  // The track is covered by a pause, or shown again: every shown cell and sign is renamed, while
  // covered the cells to the pause's words and the signs to nothing, so that no digit or sign is
  // read.
  void set_cover(Cover cover);
  bool covered() const { return cover_ != Cover::none; }

  // The cell a screen reader's focus is on while the board has the keyboard: the cursor's, while
  // that cell shows.
  std::optional<CellRef> focused_cell() const;
  // What a screen reader reads of a part now, and whether the part is in view.
  std::string part_name(int part) const;
  bool part_shown(int part) const { return screen::part_shown(board_, game_.flow().phase, part); }
  // A click's report: the cell, "selected" and the total where the rules took it, the reason
  // where they refused it, and the messages it brought up.
  std::string click_report(CellRef cell) const;

 private:
  void note_part(ElementId element, ElementChange change);
  void note_decorative_parts();
  void rename_track() const;
  void rename(int part) const;
  void say(std::string_view text) const { reader_->speak(text); }

  const ElementModel& board_;
  const Game& game_;
  const BoardCursor& cursor_;
  ScreenReaderHost* reader_ = nullptr;
  std::vector<int> changed_parts_;        // parts changed in this event, in the order they did
  std::vector<std::uint8_t> part_flags_;  // by part: what changed of it in this event
  std::vector<StatusPart> announced_;     // the messages that came into view in this event
  int score_before_ = 0;                  // the score when the event began
  Phase phase_before_ = Phase::idle;      // the game's phase when the event began
  Cover cover_ = Cover::none;
};

}  // namespace quorvel::screen
