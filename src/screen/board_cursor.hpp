// The keyboard cursor on the board: which cell it stands on, where the keys move it, and the
// clicks it delivers through the player gate, the same for every front end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board.hpp"
#include "element_model.hpp"
#include "player_gate.hpp"

namespace quorvel::screen {

// A cell of the board by lane and column (0..44).
struct CellRef {
  Lane lane = Lane::b;
  int column = 0;
  friend constexpr bool operator==(CellRef, CellRef) = default;
};

constexpr ElementId playable_cell(CellRef cell) { return playable_cell(cell.lane, cell.column); }
constexpr ElementId overlay_cell(CellRef cell) { return overlay_cell(cell.lane, cell.column); }

// The keys the board understands; a front end maps its own key codes onto them.
enum class BoardKey : std::uint8_t {
  left, right, up, down,  // to the nearest shown playable cell that way on screen
  home,                   // to column `level`, keeping the lane
  end,                    // to column 0, keeping the lane
  click,                  // Space and Enter: a click on the cell under the cursor
  lane_a, lane_b, lane_c, // A, B, C: a click on that lane in the cursor's column
  status,                 // T: the whole status, for a screen reader to speak
  sign,                   // S: the sign toward column 0 of the cursor's cell, for a screen reader
};

// The board's keys in a sentence, for a screen reader to read with the board.
inline constexpr std::string_view kBoardKeysSentence =
    "Arrows move along the track, Space clicks, A, B and C click a lane, S reads the sign toward "
    "column 0, T reads the status, P pauses";

// The board's keys one by one, for a help text.
struct KeyHelp {
  std::string_view keys;
  std::string_view does;
};
inline constexpr std::array<KeyHelp, 6> kBoardKeyHelp{{
    {"arrows", "move the cursor along the track"},
    {"Home, End", "last column, column 0"},
    {"Space, Enter", "click the digit under the cursor"},
    {"A, B, C", "click that lane's digit"},
    {"S", "have a screen reader speak the sign toward column 0"},
    {"T", "have a screen reader speak the status"},
}};

// What one key did.
struct KeyOutcome {
  BoardKey key = BoardKey::click;    // the key pressed (a screen reader's press is a click)
  bool handled = false;              // the key is the board's; otherwise it goes on to the window
  bool moved = false;                // the cursor stands on another cell than before
  bool shown = false;                // the cursor was hidden and now shows
  std::optional<CellRef> clicked;    // the cell a click was delivered to
  bool accepted = false;             // that click highlighted its cell
  bool status = false;               // the player asked to hear the status
  bool sign = false;                 // the player asked to hear the sign toward column 0
};

// What a press of a button did.
struct PressOutcome {
  bool delivered = false;      // the gate let the press through
  bool level_started = false;  // "&Start" or "&Continue": the keyboard goes to the board
};

class BoardCursor {
 public:
  // Moves on `gate`'s board and clicks through it; the gate must outlive the cursor. The cursor
  // stands on lane b of column 0, hidden.
  explicit BoardCursor(PlayerGate& gate);

  CellRef position() const { return position_; }
  bool shown() const { return shown_; }
  // The cell around which the cursor's frame is drawn: its place while it shows.
  std::optional<CellRef> framed() const {
    return shown_ ? std::optional<CellRef>(position_) : std::nullopt;
  }

  // One key pressed on the board. The first key (other than the status and sign keys) shows the
  // cursor; an arrow moves it at once, the first as every other.
  KeyOutcome key(BoardKey key);

  // A button pressed through the gate. When it starts a level, the cursor stands hidden on lane
  // b of column `level`, where a route begins.
  PressOutcome press(Button button);

  // A mouse click on a cell hides the cursor; it stays where it stood.
  void hide() { shown_ = false; }

  // A click on a cell that comes neither from the mouse nor from a key, a screen reader's press
  // action: the cursor goes to the cell, when it is shown, and clicks it as Space would there.
  KeyOutcome click_cell(CellRef cell);

 private:
  bool shows(CellRef cell) const;
  std::optional<CellRef> nearest(BoardKey arrow) const;
  KeyOutcome click(CellRef cell, KeyOutcome outcome);

  PlayerGate& gate_;
  CellRef position_;
  bool shown_ = false;
};

}  // namespace quorvel::screen
