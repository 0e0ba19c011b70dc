// The one uniform random stream of the program: values in [0, 1), the same start in every run.
#pragma once

#include <cstdint>

#include <pcg_random.hpp>

namespace quorvel {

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
  pcg64 engine_;  // default-constructed: the fixed start state, never seeded
};

// The program's one random draw: the integer part of a uniform value times k (3 or 10), 0 to
// k - 1, taking exactly one value of the stream.
inline int rnddraw(RandomSource& random, int k) { return static_cast<int>(random.next_uniform() * k); }

}  // namespace quorvel
