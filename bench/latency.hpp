// Timing each event on its own, so a benchmark reports the median and the slow tail of single
// events and not only their mean; the set-up before each event stays out of the figures.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

namespace quorvel::bench {

// Runs setup() untimed and event() timed once per iteration; the benchmark must UseManualTime().
template <class Setup, class Event>
void measure_events(benchmark::State& state, Setup setup, Event event) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> seconds;
  seconds.reserve(1 << 16);
  for (auto _ : state) {
    setup();
    const Clock::time_point start = Clock::now();
    event();
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    seconds.push_back(took.count());
  }
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  const auto at = [&](double fraction) {
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(seconds.size())))];
  };
  state.counters["median_us"] = at(0.5) * 1e6;
  state.counters["p99_us"] = at(0.99) * 1e6;
  state.counters["max_us"] = seconds.back() * 1e6;
}

inline void no_setup() {}

}  // namespace quorvel::bench
