// The lane chances of the two route rules, told apart by a chi-square test over many routes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "generation.hpp"
#include "test_support.hpp"

namespace quorvel {
namespace {

using testing::at;
using testing::RulesFixture;

// chances[next][lane]: the chance of `lane` in column i given `next` in column i + 1.
using LaneTable = std::array<std::array<double, kLanes>, kLanes>;
using LaneCounts = std::array<std::array<std::uint64_t, kLanes>, kLanes>;

// startgen redraws a lane that does not fit, so the remaining lanes share its chance.
constexpr LaneTable kStartgenChances{{{0.5, 0.5, 0.0}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.0, 0.5, 0.5}}};
// laskenta3 turns a lane that does not fit into lane b, which therefore gets twice the chance.
constexpr LaneTable kLaskenta3Chances{{{1.0 / 3, 2.0 / 3, 0.0}, {1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.0, 2.0 / 3, 1.0 / 3}}};

// Both tables leave 1 + 2 + 1 = 4 degrees of freedom. 18.467 is the chi-square value that a true
// table exceeds with a chance of 0.1 %; the streams are fixed, so each result is reproducible.
constexpr double kCriticalValue = 18.467;

constexpr int kRoutes = 3000;  // 132 000 steps from one lane to the next

LaneCounts count_steps(RulesFixture& f, void (*generate)(RulesContext)) {
  LaneCounts counts{};
  for (int route = 0; route < kRoutes; ++route) {
    generate(f.rules());
    for (int i = 0; i < kLastColumn; ++i) {
      ++counts[at(lane_code(f.state.route[at(i + 1)]))][at(lane_code(f.state.route[at(i)]))];
    }
  }
  return counts;
}

// Pearson's statistic of the counts against a table; infinite when a lane of chance 0 turns up.
double chi_square(const LaneCounts& counts, const LaneTable& chances) {
  double statistic = 0;
  for (std::size_t next = 0; next < kLanes; ++next) {
    double steps = 0;
    for (const auto n : counts[next]) steps += static_cast<double>(n);
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const double expected = steps * chances[next][lane];
      const auto observed = static_cast<double>(counts[next][lane]);
      if (expected == 0) {
        if (observed > 0) return std::numeric_limits<double>::infinity();
        continue;
      }
      statistic += (observed - expected) * (observed - expected) / expected;
    }
  }
  return statistic;
}

struct RouteRule {
  const char* name;
  void (*generate)(RulesContext);
  const LaneTable* own;    // the chances the rule has
  const LaneTable* other;  // the chances of the other rule, which its counts must refute
};

// Each rule matches its own table and not the other one, and neither ever steps between lanes
// a and c. startgen: after a, a or b 1/2 each; after b, 1/3 each; after c, b or c 1/2 each.
// laskenta3: after a, a 1/3 and b 2/3; after b, 1/3 each; after c, b 2/3 and c 1/3.
TEST(LaneFrequencies, EachRuleMatchesItsTableAndNotTheOther) {
  const RouteRule rules[] = {
      {"startgen", startgen::draw_operators_and_route, &kStartgenChances, &kLaskenta3Chances},
      {"laskenta3", laskenta3, &kLaskenta3Chances, &kStartgenChances},
  };
  for (const RouteRule& rule : rules) {
    SCOPED_TRACE(rule.name);
    RulesFixture f;
    f.state.level = 1;
    const LaneCounts counts = count_steps(f, rule.generate);
    EXPECT_EQ(counts[0][2], 0u);
    EXPECT_EQ(counts[2][0], 0u);
    const double own = chi_square(counts, *rule.own);
    const double other = chi_square(counts, *rule.other);
    RecordProperty(std::string("chi_square_") + rule.name + "_own_table", std::to_string(own));
    RecordProperty(std::string("chi_square_") + rule.name + "_other_table", std::to_string(other));
    EXPECT_LT(own, kCriticalValue);
    EXPECT_GT(other, kCriticalValue);
  }
}

// The lane of column 44 is drawn freely by both rules: 1/3 each (2 degrees of freedom; 13.816
// is exceeded by chance 0.1 % of the time).
TEST(LaneFrequencies, LastColumnLaneIsUniformForBothRules) {
  for (auto* generate : {startgen::draw_operators_and_route, laskenta3}) {
    RulesFixture f;
    f.state.level = 1;
    std::array<double, kLanes> counts{};
    for (int route = 0; route < kRoutes; ++route) {
      generate(f.rules());
      ++counts[at(lane_code(f.state.route[at(kLastColumn)]))];
    }
    double statistic = 0;
    for (const double observed : counts) {
      const double expected = kRoutes / 3.0;
      statistic += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_LT(statistic, 13.816);
  }
}

}  // namespace
}  // namespace quorvel
