/*
 * Times single fixes written to an open flight log with a timer of its own, and reports the 99th
 * percentile beside the mean.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "instruments/drivers/driver.h"
#include "instruments/logger/flight_log.h"
#include "support/scripted_flight.h"
#include "support/test_core.h"

namespace orvane {
namespace {

/// What a fix costs the calculation thread while the log is open. The fixes are spread over several syncs.
void LogFlightFix(benchmark::State& state) {
  using Timer = std::chrono::steady_clock;
  TestCore core;
  core.Folder.CreateDataDirectory();
  const SensorData fix = ScriptedFlight({51, 7}, 500).Straight(1, 90, 30).Fixes().back();
  FlightLog log(core.Folder.GetDataPath(), core.Files, core.State, core.Messages);
  if (!log.OpenFlightLog({}, fix).empty()) return state.SkipWithError("cannot open the log");

  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = Timer::now();
    log.LogFlightFix(fix);
    seconds.push_back(std::chrono::duration<double>(Timer::now() - start).count());
    state.SetIterationTime(seconds.back());
    // The pause spreads the fixes out in time but stays out of the results, as only the span given
    // to SetIterationTime counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::ranges::sort(seconds);
  // Of 3000 sorted times this takes the one at index 2970, which leaves 29 after it.
  state.counters["p99_us"] = seconds[seconds.size() * 99 / 100] * 1e6;
}
BENCHMARK(LogFlightFix)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
