#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace korvane::bench {

/// Our way of doing some work, against a reference that does the same work.
struct Comparison {
  std::string name;
  /// The most that our time may be, as a multiple of the reference's.
  double limit = 1;
  /// Each prepares what it needs and then runs `for (auto _ : state)`. It calls `state.SkipWithError` when
  /// the work came out wrong.
  std::function<void(benchmark::State&)> ours;
  std::function<void(benchmark::State&)> reference;
};

/// The body of a benchmark's `main`. Times both sides by turns, prints "name ratio limit" from the medians,
/// and gives 1 when a ratio is over its limit. Its one argument is a name to run alone, or --list.
int Run(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace korvane::bench
