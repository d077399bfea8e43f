#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "display/map/airspace_layer.h"
#include "maps/archives.h"
#include "support/test_moving_map.h"

namespace orvane {
namespace {

/// A full-screen map of 640 x 480 pixels and 32 x 24 km, turned off north, with all that can be on it.
struct BusyMap : TestMovingMap {
  BusyMap() {
    Settings.MapFile.Save(WriteData("country.ovm", EncodeMapArchive(InventMap(At(0, 0), 1, 1024))));
    Geo.StartupTerrain();
    Geo.ReloadTerrainTiles(At(0, 0));
    Geo.Topology.OpenTopology();
    Settings.DrawTerrain = true;
    Settings.DrawTopology = Calculated.TerrainValid = true;
    Settings.DisplayUp = MapOrientation::TrackUp;
    Settings.GliderScreenPosition = 50;
    Sensor.GroundTrack = Calculated.Heading = 30;
    Calculated.WindSpeed = 6;
    Calculated.TaskAltitudeDifference = -200;
    Calculated.MaxThermalHeight = 1500;
    Calculated.ThermalBandCount.fill(20);
    Calculated.ThermalBand.fill(30);

    LayOut({At(-6, -5), At(4, 8), At(9, -3)});
    AddTrail();
    View.EnterFullScreen();
    View.SetMapScale(3);
    Map.Drawing.ForceCacheUpdate();
  }

  GeoPoint Anywhere(double kilometres) {
    std::uniform_real_distribution<double> offset(-kilometres, kilometres);
    return At(offset(Random), offset(Random));
  }

  /// One in four is a circle; the rest have 24 corners. They are 2 to 8 km across.
  void ScatterAirspaces(int count, double kilometres) {
    AirspaceList airspaces(count);
    for (int i = 0; Airspace & airspace : airspaces) {
      const double radius = 1000 + 30 * (i % 100);
      airspace.Class = static_cast<AirspaceClass>(i % Settings::kAirspaceClasses);
      airspace.Top.Altitude = 3000;
      if (i++ % 4 == 0) {
        airspace.SetShape(AirspaceCircle{Anywhere(kilometres), radius});
      } else {
        airspace.SetShape(AirspaceArea{MakeRing(Anywhere(kilometres), radius, 24)});
      }
    }
    Glide.Airspaces.SetAirspaces(std::move(airspaces), Conditions.Qnh);
  }

  /// One in five is a landing place.
  void ScatterWaypoints(int count, double kilometres) {
    for (int i = 0; i < count; ++i) {
      AddWaypoint("Place " + std::to_string(i), Anywhere(kilometres), 600, i % 5 ? kTurnpointFlag : kAirportFlag);
    }
  }

  void AddTrail() {
    for (int i = SnailTrail::kCapacity; i > 0; --i) {
      const GeoPoint position = ProjectPositionOnSphere(At(0, 0), i, 10.0 * i);
      Glide.Trail.AddSnailPoint({position, -1.0 * i, 4 * std::sin(i / 9.0)});
    }
  }

  std::mt19937 Random{1};
};

/// Each background follows the last by the 40 m that a glider flies at 180 km/h in the time between them. Turning, the
/// track changes by a degree each time, and the map turns with it.
void TimeBackgrounds(benchmark::State& state, BusyMap& map, double turn = 0) {
  constexpr double kStep = 40;  // metres
  map.Draw();
  for (auto _ : state) {
    map.Sensor.FixPosition = ProjectPositionOnSphere(map.Sensor.FixPosition, map.Sensor.GroundTrack, kStep);
    map.Sensor.GroundTrack = map.Calculated.Heading = map.Sensor.GroundTrack + turn;
    map.View.RefreshMap();
    map.Step();
  }
}

void MapBackground(benchmark::State& state) {
  BusyMap map;
  map.ScatterAirspaces(100, 11);
  map.ScatterWaypoints(60, 11);
  TimeBackgrounds(state, map);
}
BENCHMARK(MapBackground)->Unit(benchmark::kMillisecond);

/// The argument is the map scale in metres.
void MapBackgroundOfAContinent(benchmark::State& state) {
  BusyMap map;
  map.ScatterAirspaces(16'000, 1000);
  map.ScatterWaypoints(50'000, 1000);
  map.View.SetMapScale(state.range(0) / 1000.0);
  TimeBackgrounds(state, map);
}
BENCHMARK(MapBackgroundOfAContinent)->Arg(50)->Arg(5000)->Arg(20'000)->Arg(160'000)->Unit(benchmark::kMillisecond);

/// The same with a map that turns a little before every background, so that no picture of the last can be used.
void MapBackgroundOfAContinentTurning(benchmark::State& state) {
  BusyMap map;
  map.ScatterAirspaces(16'000, 1000);
  map.ScatterWaypoints(50'000, 1000);
  map.View.SetMapScale(state.range(0) / 1000.0);
  TimeBackgrounds(state, map, 1);
}
BENCHMARK(MapBackgroundOfAContinentTurning)->Arg(50)->Arg(160'000)->Unit(benchmark::kMillisecond);

/// The airspace of the continent alone, on a map turned to the track, at the scale of the first argument in metres.
/// With the second 1, the track turns a degree each time and the picture is laid turned; with 0, it is drawn afresh
/// each time, in another colour.
void AirspacePictureOfAContinent(benchmark::State& state) {
  BusyMap map;
  map.ScatterAirspaces(16'000, 1000);
  map.View.SetMapScale(state.range(0) / 1000.0);
  const bool turned = state.range(1);
  AirspaceLayer layer;
  Bitmap screen(map.Layout.ClientRect.Extent());
  Canvas canvas(screen);
  layer.Draw(canvas, map.Frame(), map.Glide.Airspaces.Snapshot());
  Setting<int>& colour = map.Settings.AirspaceClasses[0].Colour;
  for (auto _ : state) {
    if (turned) {
      map.Sensor.GroundTrack = map.Sensor.GroundTrack + 1;
    } else {
      colour = colour == 0 ? 1 : 0;
    }
    layer.Draw(canvas, map.Frame(), map.Glide.Airspaces.Snapshot());
  }
}
BENCHMARK(AirspacePictureOfAContinent)
    ->ArgNames({"scale", "turned"})
    ->ArgsProduct({{5000, 20'000, 160'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void MapOverlays(benchmark::State& state) {
  BusyMap map;
  map.Draw();
  map.Draw();
  for (auto _ : state) map.Step();
}
BENCHMARK(MapOverlays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
