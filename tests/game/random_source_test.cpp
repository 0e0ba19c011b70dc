// The random source: a fixed start, values in [0, 1) at 53-bit resolution, and exact skipping.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <pcg_random.hpp>

#include "generation.hpp"
#include "random_source.hpp"
#include "test_support.hpp"

namespace quorvel {
namespace {

using testing::advanced;

// Every value lies in [0, 1) and is a whole multiple of 2^-53, so u * k never rounds up to k.
TEST(RandomSource, ValuesAreMultiplesOfTwoToTheMinus53BelowOne) {
  RandomSource source;
  bool below_half = false;
  bool above_half = false;
  for (int n = 0; n < 200000; ++n) {
    const double u = source.next_uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const double scaled = std::ldexp(u, 53);
    ASSERT_EQ(scaled, std::floor(scaled)) << u;
    below_half = below_half || u < 0.5;
    above_half = above_half || u >= 0.5;
  }
  EXPECT_TRUE(below_half && above_half);
}

// The low bits are used too: a generator of fewer bits would leave the bottom of 2^53 empty.
TEST(RandomSource, UsesTheFullFiftyThreeBits) {
  RandomSource source;
  std::uint64_t low_bits_seen = 0;
  for (int n = 0; n < 1000; ++n) {
    low_bits_seen |= static_cast<std::uint64_t>(std::ldexp(source.next_uniform(), 53)) & 0xFFu;
  }
  EXPECT_EQ(low_bits_seen, 0xFFu);
}

// Skipping n values with discard lands exactly where n draws would.
TEST(RandomSource, DiscardEqualsThatManyDraws) {
  for (const std::uint64_t n : {0u, 1u, 2u, 3u, 17u, 179u, 224u, 1000u, 4096u, 5003u}) {
    RandomSource drawn;
    for (std::uint64_t i = 0; i < n; ++i) drawn.next_uniform();
    RandomSource skipped = advanced(RandomSource{}, n);
    EXPECT_TRUE(skipped == drawn) << n;
    EXPECT_EQ(skipped.next_uniform(), drawn.next_uniform()) << n;
  }
}

// The game's engine is PCG64 as the PCG library has it: the same outputs from the same default
// start, and the same places after jumps of every size, up to ones past 2^32 outputs.
TEST(Pcg64, MatchesTheLibrarysEngineValueForValueAndAfterJumps) {
  Pcg64 ours;
  pcg64 library;
  for (int n = 0; n < 10000; ++n) ASSERT_EQ(ours(), library()) << n;
  for (const std::uint64_t jump : {1ULL, 2ULL, 63ULL, 64ULL, 1000ULL, 123456789ULL, 1ULL << 33, ~0ULL}) {
    ours.advance(jump);
    library.advance(jump);
    for (int n = 0; n < 8; ++n) ASSERT_EQ(ours(), library()) << jump;
  }
}

// The source is never seeded: every run starts it from the same state.
TEST(RandomSource, EveryRunStartsFromTheSameState) {
  RandomSource first;
  RandomSource second;
  EXPECT_TRUE(first == second);
  for (int n = 0; n < 100; ++n) ASSERT_EQ(first.next_uniform(), second.next_uniform());
  EXPECT_FALSE(first == RandomSource{});
}

// rnddraw(k) is the integer part of u * k and takes exactly one value of the stream.
TEST(RandomSource, RnddrawTakesOneValueAndCoversZeroToKMinusOne) {
  for (const int k : {3, 10}) {
    RandomSource source;
    std::array<int, 10> seen{};
    for (int n = 0; n < 3000; ++n) {
      RandomSource reference = source;
      const int value = rnddraw(source, k);
      ASSERT_EQ(value, static_cast<int>(reference.next_uniform() * k));
      ASSERT_TRUE(source == reference);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, k);
      ++seen[static_cast<std::size_t>(value)];
    }
    for (int value = 0; value < k; ++value) EXPECT_GT(seen[static_cast<std::size_t>(value)], 0) << k;
  }
}

}  // namespace
}  // namespace quorvel
