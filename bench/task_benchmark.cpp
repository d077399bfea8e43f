/*
 * Times the task calculations over scripted flights, and the search and the reading of many
 * waypoints. The flight benchmarks set up a TestTask, script a flight and give both to TimeFixes,
 * which runs the fixes in order and reports the cost of single fixes as counters. They run one
 * iteration, because that already replays a whole flight and yields a sample for each fix. Setting
 * up stays before the loop and is not timed.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "support/test_task.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

/// Over 400 km square; one in four is landable.
void ScatterWaypoints(TestTask& computer, int count) {
  // The fixed seed gives the same places on each run, so that timings can be compared.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> spread(-200, 200);
  for (int index = 0; index < count; ++index) {
    // Drawn in a statement of its own: C++ leaves the order of evaluating arguments open, so two
    // draws within the call below could swap east and north from one compiler to another.
    const double east = spread(random);
    computer.AddWaypoint("Place " + std::to_string(index), At(east, spread(random)), 300,
                         index % 4 ? kTurnpointFlag : kAirportFlag);
  }
}

void RaiseHills(TestTask& computer) {
  // The heights stay between 100 and 500: 300 plus or minus at most 200.
  computer.Terrain.SetRaster(MakeRaster({18, -2, 22, 2}, 0.005, [](GeoPoint place) {
    return 300 + 200 * std::sin(20 * place.Latitude) * std::cos(20 * place.Longitude);
  }));
}

/// Times each run of the per-fix pipeline over a whole flight.
void TimeFixes(benchmark::State& state, TestTask& computer, const ScriptedFlight& flight) {
  // Collects the samples of all iterations. The flight must have at least one fix, since the
  // median and the percentile index into this.
  std::vector<double> microseconds;
  for (auto _ : state) {
    // Each iteration starts from a fresh copy, in which every fix then builds on the results of
    // the one before.
    DerivedData derived = computer.Derived();
    for (const SensorData& fix : flight.Fixes()) {
      if (computer.Settings.AutoAdvance == AdvanceMode::Arm) {
        // As a pilot would: arms for the start, and at each turn only on leaving the area.
        {
          const auto task_data = computer.Task.Lock();
          // InSector is still the result of the previous fix here. Arming comes before the clock
          // is read, so it does not count in the sample.
          computer.Task.AdvanceArmed = task_data.State().ActiveTaskPoint == 0 || !derived.InSector;
        }
      }
      const auto begin = std::chrono::steady_clock::now();
      computer.Glide.Calculations.RunFixCalculations(fix, derived);
      microseconds.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["finished"] = derived.ValidFinish;
  }
  std::sort(microseconds.begin(), microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  // With 1000 samples this is the element at index 990, and the median above is the one at 500.
  state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

/// Eight overlapping areas of 20 km, flown to their centres with a climb in each.
void AreaTaskFix(benchmark::State& state) {
  TestTask computer;
  RaiseHills(computer);
  ScatterWaypoints(computer, 5000);
  computer.LayOut({At(0, 0), At(0, 40), At(25, 60), At(55, 60), At(80, 40), At(80, 10), At(80, -20), At(55, -40),
                   At(25, -35), At(0, 0)});
  computer.Settings.AutoAdvance = AdvanceMode::Arm;
  computer.Settings.AutoWind = WindSource::Both;
  computer.Conditions.MacCready = 2;
  {
    auto task_data = computer.Task.Lock();
    task_data.State().AatEnabled = true;
    // The start and the finish get the radius too. The task is recalculated below, once the block
    // has given the lock back.
    for (TaskPoint& point : task_data.State().TaskPoints) point.AatCircleRadius = 20'000;
  }
  computer.Task.RecalculateTask();

  ScriptedFlight flight(At(0, -15), 300);
  flight.WithAirData().Wind(5, 270).TakeOff(0, 1500);
  for (const WaypointRecord& waypoint : computer.Task.TaskWaypoints()) {
    flight.FlyTo(waypoint.Position, 35, -0.3).Circle(150, 25, 2);
  }
  TimeFixes(state, computer, flight);
}
BENCHMARK(AreaTaskFix)->Iterations(1)->Unit(benchmark::kMillisecond);

void AbortModeFix(benchmark::State& state) {
  TestTask computer;
  RaiseHills(computer);
  ScatterWaypoints(computer, state.range());
  computer.Task.SetTaskAbortMode(AbortRequest::Abort);
  ScriptedFlight flight(At(0, 0), 300);
  flight.TakeOff(0, 2500).Straight(2000, 45, 35, -1);
  TimeFixes(state, computer, flight);
}
BENCHMARK(AbortModeFix)->Arg(5000)->Arg(50'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void NearestOf50000Waypoints(benchmark::State& state) {
  TestTask computer;
  ScatterWaypoints(computer, 50'000);
  for (auto _ : state) benchmark::DoNotOptimize(computer.Glide.Waypoints.NearestWaypointIndex(At(1, 2), 100'000));
}
BENCHMARK(NearestOf50000Waypoints)->Unit(benchmark::kMicrosecond);

void Read50000Waypoints(benchmark::State& state) {
  TestTask computer;
  ScatterWaypoints(computer, 50'000);
  // Written once before the loop, so that each pass has the waypoints to read and only the reading
  // is timed.
  computer.Glide.WaypointFiles.WriteWaypointFiles();
  for (auto _ : state) computer.Glide.WaypointFiles.ReadWayPoints();
}
BENCHMARK(Read50000Waypoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
