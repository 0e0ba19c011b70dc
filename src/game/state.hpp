// The game's dimensions, codes and the record that holds the whole state of a game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace quorvel {

inline constexpr int kColumns = 45;           // columns 0..44 of the track
inline constexpr int kGaps = 44;              // gap g lies between column g and g + 1
inline constexpr int kLanes = 3;              // a (outer), b (middle), c (inner)
inline constexpr int kLastColumn = kColumns - 1;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 44;
inline constexpr int kSecondsPerLevel = 150;
inline constexpr int kConnectorLines = 311;   // Line1(0..310)
inline constexpr int kLargestTarget = 100000; // a larger target makes the level be drawn again
inline constexpr int kDigitChoices = 10;      // a cell shows a digit 0..9

enum class Lane : std::int16_t { a = 0, b = 1, c = 2 };
inline constexpr std::array<Lane, kLanes> kAllLanes{Lane::a, Lane::b, Lane::c};

constexpr int lane_code(Lane lane) { return static_cast<int>(lane); }
// The lane's letter as the board and its players name it: 'a', 'b' or 'c'.
constexpr char lane_letter(Lane lane) { return static_cast<char>('a' + lane_code(lane)); }

enum class Operator : std::int16_t { add = 0, subtract = 1, multiply = 2 };
inline constexpr int kOperatorCount = 3;

// Sign text of an operator; multiplication is shown as a lower-case x.
constexpr const char* sign_text(Operator op) {
  switch (op) {
    case Operator::add: return "+";
    case Operator::subtract: return "-";
    case Operator::multiply: return "x";
  }
  return "x";
}

// The last connector line shown at a level: 3 lines into column 0, then 7 per gap.
constexpr int last_line_of_level(int level) { return 7 * level + 2; }

// The target and the player's total are whole numbers that must never overflow. A double holds
// every value exactly while it stays below 2^53 and keeps the magnitude of anything larger, which
// is what a number that widens from 16 to 32 bits and then to floating point would hold too.
using WideNumber = double;

using Digits = std::array<std::int16_t, kColumns>;

struct GameState {
  std::int16_t level = 0;
  std::int16_t timeleft = 0;
  std::int16_t score = 0;
  std::optional<WideNumber> target;  // empty until the first target is computed
  WideNumber total = 0;
  std::array<Operator, kGaps> oper{};  // 16-bit codes, 0 (add) until first drawn
  std::array<Lane, kColumns> route{};  // 16-bit codes, 0 (lane a) until first drawn
  Digits numba{};
  Digits numbb{};
  Digits numbc{};
  std::array<std::int16_t, kColumns> clicked{};
  // Set at a level's first completion, cleared when "&Start" or "&Continue" starts a level: the
  // completed level's points have been given, so completing it again adds nothing.
  bool level_scored = false;

  const Digits& digits(Lane lane) const {
    switch (lane) {
      case Lane::a: return numba;
      case Lane::b: return numbb;
      default: return numbc;
    }
  }
  Digits& digits(Lane lane) { return const_cast<Digits&>(std::as_const(*this).digits(lane)); }

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace quorvel
