#include <benchmark/benchmark.h>

#include "glide/contest/contest_optimizer.h"
#include "glide/polar/gliders.h"
#include "support/test_core.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Laps of a circle in under two and a half hours, high above the start: nearly every route has to be looked at.
void OptimizeContest(benchmark::State& state, ContestRule rule) {
  TestCore core;
  core.Settings.OLCRules = rule;
  const GlidePolar polar(GenericGliders()[kStandardClassPolar].Polar);
  ContestOptimizer optimizer(core.Settings);
  for (int i = 0; i < 299; ++i) optimizer.AddFix(ProjectPositionOnSphere({47, 8}, 5 * i, 10'000), 1000 + i, 0, 28 * i);

  for (auto _ : state) optimizer.Optimize(true, polar);
  state.counters["points"] = optimizer.SnapshotPoints().size();
  state.counters["km"] = optimizer.GetResult().Distance / 1000;
}
BENCHMARK_CAPTURE(OptimizeContest, Sprint, ContestRule::Sprint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OptimizeContest, Triangle, ContestRule::Triangle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OptimizeContest, Classic, ContestRule::Classic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
