// Putting the decorative board and the solution overlay on the board.
#include "display_states.hpp"

#include <cstdint>

#include "number_text.hpp"

namespace quorvel {
namespace {

// Draws a digit for every overlay cell, column by column and lanes a, b, c within a column.
void draw_decorative_digits(RulesContext rules, bool reset_backgrounds) {
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      // Each cell takes exactly one value of the stream, so the loop order decides which digit
      // lands where: lane b of column 2 gets draw 2 * 3 + 2 = 8 of the pass. A pass uses 45 * 3 =
      // 135 values, and changing that shifts everything drawn later.
      const int rndvalue = rnddraw(rules.random, kDigitChoices);
      const ElementId overlay = overlay_cell(lane, column);
      rules.board.hide(playable_cell(lane, column));
      rules.board.set_fore_colour(overlay, kButtonText);
      // After a solution the overlay cells carry highlights copied by naytaoikeat, so a new game
      // has to wipe them; at load the backgrounds are left as they are.
      if (reset_backgrounds) rules.board.set_back_colour(overlay, kButtonFace);
      rules.board.set_caption(overlay, digit_text(rndvalue));
      rules.board.show(overlay);
    }
  }
}

}  // namespace

void decorative_board_at_load(RulesContext rules) { draw_decorative_digits(rules, false); }

void decorative_board_for_new_game(RulesContext rules) {
  draw_decorative_digits(rules, true);
  for (int gap = 0; gap < kGaps; ++gap) {
    rules.board.show(outer_sign(gap));
    rules.board.show(inner_sign(gap));
  }
  for (int line = 0; line < kConnectorLines; ++line) rules.board.show(connector(line));
  rules.board.set_caption(single(Family::Lbltotal1), number_text(0));
}

void naytaoikeat(const GameState& state, Board& board) {
  for (int column = 0; column < kColumns; ++column) {
    for (const Lane lane : kAllLanes) {
      board.set_back_colour(overlay_cell(lane, column), board.back_colour(playable_cell(lane, column)));
    }
    for (const Lane lane : kAllLanes) {
      board.set_caption(overlay_cell(lane, column), board.caption(playable_cell(lane, column)));
    }
    for (const Lane lane : kAllLanes) board.hide(playable_cell(lane, column));
  }
  const int level = state.level;
  // The level is also the last revealed column, hence the inclusive bound: level 1 paints columns
  // 0 and 1.
  for (int column = 0; column <= level; ++column) {
    const Lane lane = state.route[static_cast<std::size_t>(column)];
    board.set_fore_colour(overlay_cell(lane, column), kPureRed);
  }
  // Columns above the level received captions too but are not shown, as their playable cells may
  // still hold digits of an earlier game.
  for (int column = 0; column <= level; ++column) {
    for (const Lane lane : kAllLanes) board.show(overlay_cell(lane, column));
  }
}

}  // namespace quorvel
