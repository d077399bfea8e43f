#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "geodata/terrain/terrain.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_loader.h"
#include "glide/airspace/airspace_warnings.h"
#include "support/test_core.h"

namespace orvane {
namespace {

std::string Sexagesimal(double degrees) {
  const int seconds = RoundToInt(degrees * 3600);
  return fmt::format("{:03}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// 1,600 overlapping areas of 21 points, which is a little over 1 MB.
std::string LargeFile() {
  std::string text;
  for (int i = 0; i < 1600; ++i) {
    text += fmt::format("AC D\r\nAN Control area {}\r\nAL 1000 ft AGL\r\nAH FL100\r\n", i);
    for (int corner = 0; corner < 21; ++corner) {
      const GeoPoint point = ProjectPositionOnSphere({45 + i / 40 * 0.2, 5 + i % 40 * 0.25}, corner * 17, 25'000);
      text += fmt::format("DP {} N {} E\r\n", Sexagesimal(point.Latitude), Sexagesimal(point.Longitude));
    }
  }
  return text;
}

struct LoadedAirspace {
  LoadedAirspace() {
    Core.Settings.AirspaceWarn = true;
    Core.Settings.AirspaceFile.SavePath(Core.WriteData("airspace.txt", LargeFile()));
    Warnings.AirspaceWarnListInit();
    Load();
  }

  void Load() { Loader.LoadAirspaceFiles(Core.Pilot, Core.Pilot); }

  TestCore Core;
  Terrain Ground;
  AirspaceWarningList Warnings{Core.Settings, Ground, Core.Messages};
  AirspaceDatabase Database{Warnings};
  AirspaceLoader Loader{Core.Settings, Core.Conditions, Core.Translation, Core.Log, Database, Warnings};
};

void LoadAirspaceFile(benchmark::State& state) {
  LoadedAirspace airspace;
  for (auto _ : state) airspace.Load();
  state.counters["airspaces"] = airspace.Database.Snapshot()->size();
}
BENCHMARK(LoadAirspaceFile)->Unit(benchmark::kMillisecond);

void ScanAirspaceWarnings(benchmark::State& state) {
  LoadedAirspace airspace;
  const SensorData sensor{.FixPosition = {48.05, 10.05}, .GpsAltitude = 1500};
  const DerivedData derived{.PredictedPosition = {48.06, 10.06}, .PredictedAltitude = 1450};
  for (auto _ : state) airspace.Warnings.ScanAirspaceWarnings(sensor, derived);
  state.counters["warnings"] = airspace.Warnings.CountAirspaceWarnings();
}
BENCHMARK(ScanAirspaceWarnings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
