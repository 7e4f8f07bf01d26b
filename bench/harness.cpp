/*
 * Compares the speed of two pieces of work and turns the result into an exit status. For each
 * chosen comparison the two sides are run by turns through Google Benchmark, one registered
 * benchmark at a time, and a reporter catches the time instead of printing it. The medians give
 * the ratio that is printed and held against the limit. An error in either side travels as an
 * exception, which fails that comparison and lets the next one run.
 */
#include "bench/harness.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace korvane::bench {
namespace {

// An odd number, so that the sorted times have a true middle: index 3 of 0 to 6.
constexpr int kRounds = 7;
constexpr double kSecondsARound = 0.2;

/// Keeps the time of one iteration, and prints nothing.
class Stopwatch : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    // This is the time per iteration in the run's own unit, which cancels out in the ratio.
    time = runs.front().GetAdjustedRealTime();
    error = runs.front().error_message;
  }

  double time = 0;
  std::string error;
};

double Measure(const std::function<void(benchmark::State&)>& work) {
  // The registry is global, so without this the work of earlier calls would run again.
  benchmark::ClearRegisteredBenchmarks();
  // Wall time counts what other threads and child processes do, which this thread's CPU time would
  // miss.
  benchmark::RegisterBenchmark("work", work)->UseRealTime()->MinTime(kSecondsARound);
  Stopwatch stopwatch;
  benchmark::RunSpecifiedBenchmarks(&stopwatch);
  if (!stopwatch.error.empty()) throw std::runtime_error(stopwatch.error);
  return stopwatch.time;
}

double MeasureRatio(const Comparison& comparison) {
  // The sides take turns, so that a change in the machine's load falls on both.
  std::array<double, kRounds> ours;
  std::array<double, kRounds> reference;
  for (int round = 0; round < kRounds; ++round) {
    ours[round] = Measure(comparison.ours);
    reference[round] = Measure(comparison.reference);
  }
  std::ranges::sort(ours);
  std::ranges::sort(reference);
  return ours[kRounds / 2] / reference[kRounds / 2];
}

}  // namespace

int Run(int argc, char** argv, const std::vector<Comparison>& comparisons) {
  const std::string wanted = argc > 1 ? argv[1] : "";
  int status = 0;
  for (const Comparison& comparison : comparisons) {
    if (wanted == "--list") fmt::print("{}\n", comparison.name);
    // `--list` is no comparison's name, so this also skips the measuring after a name is listed.
    if (!wanted.empty() && wanted != comparison.name) continue;
    try {
      const double ratio = MeasureRatio(comparison);
      fmt::print("{} {:.3f} {}\n", comparison.name, ratio, comparison.limit);
      if (ratio > comparison.limit) status = 1;
    } catch (const std::exception& error) {
      fmt::print(stderr, "{} failed: {}\n", comparison.name, error.what());
      status = 1;
    }
  }
  return status;
}

}  // namespace korvane::bench
