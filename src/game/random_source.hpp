// The one uniform random stream of the program: values in [0, 1), the same start in every run.
#pragma once

#include <cstdint>

namespace quorvel {

namespace pcg_detail {
// GCC and Clang (the web build's) both have 128-bit integers; __extension__ says so to -pedantic.
__extension__ typedef unsigned __int128 Uint128;
constexpr Uint128 make(std::uint64_t high, std::uint64_t low) { return (Uint128{high} << 64) | low; }
}  // namespace pcg_detail

// PCG64 (O'Neill's 128-bit linear congruential state, XSL RR output) at its default state and
// stream, written out here: the PCG headers bring <iostream> with them, whose set-up of the
// standard streams and locale every start would pay in time and memory for streams the game
// never uses. Its outputs are the library's, value for value.
class Pcg64 {
 public:
  std::uint64_t operator()() {
    state_ = state_ * kMultiplier + kIncrement;
    return output(state_);
  }

  // Jumps n outputs ahead in O(log n) steps (Brown, "Random Number Generation with Arbitrary
  // Stride", 1994): the n-fold step is composed by squaring, as in fast exponentiation.
  void advance(std::uint64_t n) {
    Uint128 step_mult = kMultiplier;
    Uint128 step_plus = kIncrement;
    Uint128 jump_mult = 1;
    Uint128 jump_plus = 0;
    for (; n > 0; n >>= 1) {
      if ((n & 1u) != 0) {
        jump_mult *= step_mult;
        jump_plus = jump_plus * step_mult + step_plus;
      }
      step_plus = (step_mult + 1) * step_plus;
      step_mult *= step_mult;
    }
    state_ = jump_mult * state_ + jump_plus;
  }

  friend bool operator==(const Pcg64&, const Pcg64&) = default;

 private:
  using Uint128 = pcg_detail::Uint128;

  static constexpr Uint128 kMultiplier = pcg_detail::make(2549297995355413924ULL, 4865540595714422341ULL);
  static constexpr Uint128 kIncrement = pcg_detail::make(6364136223846793005ULL, 1442695040888963407ULL);
  static constexpr std::uint64_t kDefaultSeed = 0xcafef00dd15ea5e5ULL;

  // The high half folded onto the low one, rotated by the state's top six bits.
  static std::uint64_t output(Uint128 state) {
    const auto rotation = static_cast<unsigned>(state >> 122);
    const auto folded = static_cast<std::uint64_t>(state ^ (state >> 64));
    return (folded >> rotation) | (folded << ((64 - rotation) & 63));
  }

  Uint128 state_ = (kDefaultSeed + kIncrement) * kMultiplier + kIncrement;
};

class RandomSource {
 public:
  // Each value takes exactly one engine output, so skipping n values is one O(log n) jump.
  double next_uniform() {
    constexpr double kUnit = 1.0 / 9007199254740992.0;  // 2^-53
    return static_cast<double>(engine_() >> 11) * kUnit;
  }

  // Skips exactly n values, as if each had been drawn and thrown away.
  void discard(std::uint64_t n) { engine_.advance(n); }

  // Two sources are equal when they stand at the same place of the stream.
  friend bool operator==(const RandomSource&, const RandomSource&) = default;

 private:
  Pcg64 engine_;  // default-constructed: the fixed start state, never seeded
};

// The program's one random draw: the integer part of a uniform value times k (3 or 10), 0 to
// k - 1, taking exactly one value of the stream.
inline int rnddraw(RandomSource& random, int k) { return static_cast<int>(random.next_uniform() * k); }

}  // namespace quorvel
