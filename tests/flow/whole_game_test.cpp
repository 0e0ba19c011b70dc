// A whole game headless: the bot plays all 44 levels, and the last completion ends the game.
#include <gtest/gtest.h>

#include "flow_support.hpp"

namespace quorvel::flow {
namespace {

using Faults = std::vector<std::string>;

// Plays levels 1 to 44 with the bot, checking the board of every level on the way.
void play_whole_game(HeadlessDriver& d) {
  ASSERT_TRUE(d.press(Button::start));
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    ASSERT_EQ(phase_faults(d, Phase::playing), Faults{}) << "level " << level;
    ASSERT_EQ(revealed_board_faults(d, level), Faults{}) << "level " << level;
    ASSERT_TRUE(d.bot_complete_level()) << "level " << level;
    ASSERT_TRUE(shown(d, Family::Lbllevelcomp)) << "level " << level;
    if (level == kLastLevel) break;
    ASSERT_EQ(phase_faults(d, Phase::completed), Faults{}) << "level " << level;
    ASSERT_TRUE(d.press(Button::cont)) << "level " << level;
  }
}

// Every level reveals columns 0..L, the signs of gaps below L and lines 0..7L+2, and completing
// level 44 ends the game: both messages, the solution overlay, "&New game" and no "&Continue".
TEST(WholeGame, BotCompletesAllLevelsAndTheLastCompletionEndsTheGame) {
  HeadlessDriver d;
  play_whole_game(d);
  EXPECT_EQ(phase_faults(d, Phase::ended), Faults{});
  EXPECT_TRUE(shown(d, Family::Lbllevelcomp));
  EXPECT_TRUE(shown(d, Family::Lblpeliloppu));
  EXPECT_FALSE(shown(d, Family::Cmdcont));
  EXPECT_EQ(solution_overlay_faults(d, kLastLevel), Faults{});
  // No second passed, so every completion scored the full 150.
  EXPECT_EQ(d.state().score, kLastLevel * kSecondsPerLevel);
  EXPECT_EQ(caption(d, Family::Lblscore2), " 6600");
  EXPECT_EQ(d.state().level, kLastLevel);
}

// "&New game" after the last level hides both "Level completed!" and "Game over!".
TEST(WholeGame, NewGameAfterTheLastLevelHidesBothMessages) {
  HeadlessDriver d;
  play_whole_game(d);
  ASSERT_TRUE(d.press(Button::newgame));
  EXPECT_EQ(phase_faults(d, Phase::idle), Faults{});
  EXPECT_FALSE(shown(d, Family::Lbllevelcomp));
  EXPECT_FALSE(shown(d, Family::Lblpeliloppu));
}

// A "&Continue" that reaches the game after the last level (the board shows no such button, but
// the game itself takes any press) leaves the level at 44, the last column there is.
TEST(WholeGame, ContinueAfterTheLastLevelStaysAtTheLastLevel) {
  screen::ElementModel board;
  Game game(board, ChurnClock::frozen());
  game.load();
  game.press_start();
  for (int level = kFirstLevel; level <= kLastLevel; ++level) {
    for (int column = level; column >= 0; --column) game.click_cell(game.state().route[at(column)], column);
    if (level < kLastLevel) game.press_continue();
  }
  ASSERT_EQ(game.state().level, kLastLevel);
  game.press_continue();
  EXPECT_EQ(game.state().level, kLastLevel);
  EXPECT_EQ(board.caption(single(Family::Lbllevel2)), " 44");
}

}  // namespace
}  // namespace quorvel::flow
