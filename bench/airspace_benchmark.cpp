/*
 * Times the loading of airspace files, the scan for warnings and the search for the nearest
 * airspace, on files that it makes up itself. One generator writes polygons and the other arcs and
 * circles, both as OpenAir text with centres on the same grid of 40 by 40. LoadedAirspace writes
 * such a text to a file, points the settings at it and loads it, all before the timed loop of a
 * benchmark starts.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "geodata/terrain/terrain.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_loader.h"
#include "glide/airspace/airspace_query.h"
#include "glide/airspace/airspace_warnings.h"
#include "support/test_core.h"

namespace orvane {
namespace {

std::string Sexagesimal(double degrees) {
  // Rounding to whole seconds comes before the split, so that minutes and seconds cannot reach 60:
  // 45.99999 gives 165600 seconds and 046:00:00. The angle must not be negative, as the remainders
  // would then carry signs of their own.
  const int seconds = RoundToInt(degrees * 3600);
  return fmt::format("{:03}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// 1,600 overlapping areas of 21 points, which is a little over 1 MB.
std::string LargeFile() {
  std::string text;
  for (int i = 0; i < 1600; ++i) {
    text += fmt::format("AC D\r\nAN Control area {}\r\nAL 1000 ft AGL\r\nAH FL100\r\n", i);
    for (int corner = 0; corner < 21; ++corner) {
      // The integer division picks the row and the remainder the column: area 41 is centred on
      // 45.2 N 5.25 E. Rows are about 22 km apart and the radius is 25 km, so neighbours overlap.
      const GeoPoint point = ProjectPositionOnSphere({45 + i / 40 * 0.2, 5 + i % 40 * 0.25}, corner * 17, 25'000);
      text += fmt::format("DP {} N {} E\r\n", Sexagesimal(point.Latitude), Sexagesimal(point.Longitude));
    }
  }
  return text;
}

std::string Coordinate(GeoPoint point) {
  return fmt::format("{} N {} E", Sexagesimal(point.Latitude), Sexagesimal(point.Longitude));
}

/// 1,200 areas bounded by two arcs each and 400 circles, of radii from 2 to 40 nautical miles, which is about 0.2 MB.
std::string ArcFile() {
  std::string text;
  for (int i = 0; i < 1600; ++i) {
    const GeoPoint centre{45 + i / 40 * 0.2, 5 + i % 40 * 0.25};
    const double radius = 2 + i % 20 * 2;  // nautical miles
    text += fmt::format("AC R\r\nAN Arc area {}\r\nAL SFC\r\nAH FL95\r\nV X={}\r\n", i, Coordinate(centre));
    if (i % 4 == 3) {
      text += fmt::format("DC {}\r\n", radius);
      continue;
    }
    const double metres = radius * 1851.96;
    // The outline goes from the centre to an arc from 30 to 200 degrees at the radius, and back
    // from 200 to 30 degrees at one and a half times that. D=- makes the second arc run
    // anticlockwise; clockwise it would go round the other side.
    text += fmt::format("DP {}\r\nDA {},30,200\r\nV D=-\r\nDB {},{}\r\n", Coordinate(centre), radius,
                        Coordinate(ProjectPositionOnSphere(centre, 200, metres * 1.5)),
                        Coordinate(ProjectPositionOnSphere(centre, 30, metres * 1.5)));
  }
  return text;
}

struct LoadedAirspace {
  explicit LoadedAirspace(const std::string& file = LargeFile()) {
    Core.Settings.AirspaceWarn = true;
    Core.Settings.AirspaceFile.SavePath(Core.WriteData("airspace.txt", file));
    Warnings.AirspaceWarnListInit();
    Load();
  }

  void Load() { Loader.LoadAirspaceFiles(Core.Pilot, Core.Pilot); }

  // The order matters: later members are built from earlier ones, and are destroyed before them.
  TestCore Core;
  Terrain Ground;
  AirspaceWarningList Warnings{Core.Settings, Ground, Core.Messages};
  AirspaceDatabase Database{Warnings};
  AirspaceLoader Loader{Core.Settings, Core.Conditions, Core.Translation, Core.Log, Database, Warnings};
};

void LoadAirspaceFile(benchmark::State& state) {
  LoadedAirspace airspace;
  // The constructor has loaded the file once already, so this times loading it again.
  for (auto _ : state) airspace.Load();
  state.counters["airspaces"] = airspace.Database.Snapshot()->size();
}
BENCHMARK(LoadAirspaceFile)->Unit(benchmark::kMillisecond);

void LoadArcFile(benchmark::State& state) {
  LoadedAirspace airspace(ArcFile());
  for (auto _ : state) airspace.Load();
  state.counters["airspaces"] = airspace.Database.Snapshot()->size();
}
BENCHMARK(LoadArcFile)->Unit(benchmark::kMillisecond);

/// One scan of the warnings for an aircraft at `position` at 1,500 m, heading towards `ahead` and sinking.
void ScanWarnings(benchmark::State& state, LoadedAirspace& airspace, GeoPoint position, GeoPoint ahead) {
  const SensorData sensor{.FixPosition = position, .GpsAltitude = 1500};
  const DerivedData derived{.PredictedPosition = ahead, .PredictedAltitude = 1450};
  for (auto _ : state) airspace.Warnings.ScanAirspaceWarnings(sensor, derived);
  state.counters["warnings"] = airspace.Warnings.CountAirspaceWarnings();
}

void ScanAirspaceWarnings(benchmark::State& state) {
  LoadedAirspace airspace;
  ScanWarnings(state, airspace, {48.05, 10.05}, {48.06, 10.06});
}
BENCHMARK(ScanAirspaceWarnings)->Unit(benchmark::kMicrosecond);

void ScanArcWarnings(benchmark::State& state) {
  LoadedAirspace airspace(ArcFile());
  ScanWarnings(state, airspace, {45.964, 6.295}, {46.0, 6.3});
}
BENCHMARK(ScanArcWarnings)->Unit(benchmark::kMicrosecond);

void FindNearestArcAirspace(benchmark::State& state) {
  LoadedAirspace airspace(ArcFile());
  const SensorData sensor{.FixPosition = {45.964, 6.295}, .GpsAltitude = 1500};
  // The filter and the snapshot are made once, so that only the search is timed.
  const AirspaceFilter filter(airspace.Core.Settings, sensor, {});
  const AirspaceSnapshot snapshot = airspace.Database.Snapshot();
  for (auto _ : state) benchmark::DoNotOptimize(FindNearestAirspace(*snapshot, filter, {46.3, 6.4}));
}
BENCHMARK(FindNearestArcAirspace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
