#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/raw_raster.h"
#include "geodata/terrain/terrain.h"
#include "glide/task/reach_worker.h"
#include "support/pyrenees.h"
#include "support/temp_folder.h"
#include "support/test_task.h"

// Every expected value here comes from the SRTM cells as this file reads them, and from a march along the great circle
// in sixteenths of a cell: the ground under each step is the height of the cell that holds it.

namespace orvane {
namespace {

// The standard-class polar at MacCready 0 in still air, worked by hand (see the final glide tests).
constexpr double kBestSlope = 0.70251 / 31;
constexpr double kSafetyHeight = 150;
constexpr double kMarchSteps = 16;  // per cell
// A valley floor at 787 m, with summits of 2,800 m within 10 km.
constexpr GeoPoint kValley{43 - 260 / 1200.0, 1 + 320 / 1200.0};
// The highest cell of the tile, 3,100 m.
constexpr GeoPoint kSummit{43 - 400 / 1200.0, 1 + 478 / 1200.0};

struct ReachOverPyrenees : testing::Test, TestTask {
  void SetUp() override {
    auto data = ReadPyrenees();
    if (!data) GTEST_SKIP() << "no field data";
    source = std::move(*data);
    filled = WithVoidsFilled(source);
    Settings.SafetyAltitudeTerrain = kSafetyHeight;
    Settings.FinalGlideTerrain = true;
    Conditions.MacCready = 0;
  }

  void UseRawGrid() { Terrain.SetRaster(std::make_unique<RawTerrainRaster>(source.Grid, source.Samples)); }
  void UseJpeg2000(GeoPoint detail_around) {
    Terrain.SetRaster(CreateTerrainRaster(folder.Write("terrain.jp2", EncodeJp2(source))));
    Terrain.ServiceFullReload(detail_around);
  }

  /// The ground that the march sees: the cell's own height, a void as the ground of its block, and the world beyond
  /// as sea level. With `voids_as_sea`, a void too.
  double CellHeight(GeoPoint position, bool voids_as_sea = false) {
    const RasterGrid& grid = source.Grid;
    const int column = static_cast<int>(std::floor((position.Longitude - grid.Bounds.West) / grid.Step));
    const int row = static_cast<int>(std::floor((grid.Bounds.North - position.Latitude) / grid.Step));
    if (column < 0 || row < 0 || column >= grid.Columns || row >= grid.Rows) return 0;
    return std::max<int>((voids_as_sea ? source : filled).At(column, row), 0);
  }

  /// How far along the great circle from `from` on `bearing` the glide, descending from `altitude` by `slope`, first
  /// comes down to `clearance` above a cell; nothing when it stays clear for `length` metres.
  std::optional<double> March(GeoPoint from, double bearing, double altitude, double length,
                              double clearance = kSafetyHeight, double slope = kBestSlope, bool voids_as_sea = false) {
    const double step = CellDiagonal() / kMarchSteps;
    for (double distance = 0; distance <= length; distance += step) {
      const GeoPoint here = ProjectPositionOnSphere(from, bearing, distance);
      if (altitude - distance * slope - CellHeight(here, voids_as_sea) - clearance <= 0) return distance;
    }
    return std::nullopt;
  }
  std::optional<double> March(GeoPoint from, GeoPoint to, double altitude) {
    const DistanceBearing line = ComputeDistanceBearing(from, to);
    return March(from, line.Bearing, altitude, line.Distance);
  }
  /// Where the glide ends on `bearing`, however far that is.
  double Reach(GeoPoint from, double bearing, double altitude) {
    return *March(from, bearing, altitude, altitude / kBestSlope);
  }

  /// The diagonal of a cell here, in metres; no cell is longer.
  double CellDiagonal() const {
    return ComputeDistance(kValley, {kValley.Latitude + source.Grid.Step, kValley.Longitude + source.Grid.Step});
  }

  /// How far from `centre` the outline, as straight lines between its points, lies on `bearing`; worked in the plane
  /// of distances and bearings from the centre, which is true enough for a test over one square degree.
  static double OutlineAt(const std::vector<ReachPoint>& outline, GeoPoint centre, double bearing) {
    const auto plane = [&](GeoPoint point) {
      const DistanceBearing away = ComputeDistanceBearing(centre, point);
      return std::pair(away.Distance * std::sin(ToRadians(away.Bearing)),
                       away.Distance * std::cos(ToRadians(away.Bearing)));
    };
    const double east = std::sin(ToRadians(bearing));
    const double north = std::cos(ToRadians(bearing));
    double nearest = INFINITY;
    for (std::size_t index = 0; index + 1 < outline.size(); ++index) {
      const auto [x1, y1] = plane(outline[index].Position);
      const auto [x2, y2] = plane(outline[index + 1].Position);
      // The ray t (east, north) meets the segment from 1 to 2 at s: t e = x1 + s (x2 - x1), and so on.
      const double determinant = east * (y1 - y2) + north * (x2 - x1);
      if (std::abs(determinant) < 1e-12) continue;
      const double t = (x1 * (y1 - y2) + y1 * (x2 - x1)) / determinant;
      const double s = (east * y1 - north * x1) / determinant;
      if (t >= 0 && s >= -1e-9 && s <= 1 + 1e-9) nearest = std::min(nearest, t);
    }
    return nearest;
  }

  /// The outline as the map draws it for an aircraft at `position`.
  static std::vector<ReachPoint> Drawn(const DerivedData& derived, GeoPoint position) {
    return ReachStillHolds(derived, position) ? derived.ReachOutline : std::vector<ReachPoint>{};
  }

  RasterData source;
  RasterData filled;
  TempFolder folder;
};

TEST_F(ReachOverPyrenees, EachPointOfTheFootprintEndsWithinACellOfTheGroundHoweverFar) {
  const double floor = CellHeight(kValley);
  ASSERT_EQ(floor, 787);

  // Beyond the tiles held in full detail, a JPEG 2000 raster knows only the highest cell of each 16 x 16, so there
  // a glide may end short of the ground, but never beyond it.
  const auto check_ring = [&](const char* raster, bool in_full_detail) {
    for (const double above_floor : {400, 900, 1600, 3600}) {
      const double altitude = floor + above_floor;
      const DerivedData derived = Hover(kValley, altitude);
      for (int index = 0; index < DerivedData::kFootprintPoints; ++index) {
        const double bearing = index * 18.0;
        const double truth = Reach(kValley, bearing, altitude);
        const double found = ComputeDistance(kValley, derived.GlideFootprint[index]);
        const std::string where =
            std::string(raster) + ", " + std::to_string(above_floor) + " m up, bearing " + std::to_string(bearing);
        EXPECT_LE(found, truth + CellDiagonal()) << where << ": beyond the ground";
        if (in_full_detail) {
          EXPECT_GE(found, truth - CellDiagonal()) << where << ": short of the ground";
        }
      }
    }
  };

  UseRawGrid();
  check_ring("raw grid", true);
  UseJpeg2000(kValley);
  check_ring("JPEG 2000", false);
}

TEST_F(ReachOverPyrenees, TheOutlineAtEveryDegreeStaysCloseToTheGroundFromTheFirstFixAndAfterEveryJump) {
  UseRawGrid();
  // Each fix from the one before it: the first, a climb of 1,200 m in a second, jumps across the tile, and a fall of
  // 4,000 m. Over these ridges a move of 30 m can take a bearing from 1 km to 8 km, so whatever was worked out for
  // another fix is not drawn.
  const struct {
    GeoPoint Position;
    double Altitude;
  } fixes[] = {
      {kValley, 787 + 400},
      {kValley, 787 + 1600},
      {ProjectPositionOnSphere(kSummit, 200, 6'000), 2'600},
      {ProjectPositionOnSphere(kSummit, 0, 3'000), 3'500},
      {ProjectPositionOnSphere(kSummit, 90, 2'000), 4'800},  // out over the sea beyond the tile, but for the hills
      {kValley, 787 + 400},
  };
  const auto fix_at = [&](GeoPoint position, double altitude) {
    SensorData fix = Flight.CopySensor();
    fix.FixTime += 1;
    fix.FixPosition = position;
    fix.GpsAltitude = altitude;
    fix.GroundSpeed = 0;
    return fix;
  };
  const auto expect_close = [&](GeoPoint position, double altitude, const std::string& when) {
    const DerivedData derived = Derived();
    ASSERT_FALSE(Drawn(derived, position).empty()) << when;
    const std::vector<ReachPoint> drawn = Drawn(derived, position);
    int close = 0;
    for (int bearing = 0; bearing < 360; ++bearing) {
      const double truth = Reach(position, bearing, altitude);
      const double shown = OutlineAt(drawn, position, bearing);
      EXPECT_LE(shown - truth, std::max(500.0, 0.1 * truth)) << when << ", bearing " << bearing;
      close += std::abs(shown - truth) <= 0.25 * truth;
    }
    EXPECT_GE(close, 0.98 * 360) << when;
  };

  for (const auto& [position, altitude] : fixes) {
    const std::string when = std::to_string(altitude) + " m";
    FlyAheadOfReach(fix_at(position, altitude));
    EXPECT_TRUE(Drawn(Derived(), position).empty()) << when << ": the last fix's is drawn";
    Glide.ReachWorker.Step();
    expect_close(position, altitude, when);
  }
}

TEST_F(ReachOverPyrenees, AFieldBehindARidgeIsNeitherListedForAbortNorMarkedReachedUntilTheGlideClearsIt) {
  const GeoPoint glider = ProjectPositionOnSphere(kSummit, 270, 12'000);
  const GeoPoint behind = ProjectPositionOnSphere(kSummit, 90, 10'000);
  const GeoPoint below = ProjectPositionOnSphere(glider, 180, 500);
  const int hidden = AddWaypoint("Behind", behind, CellHeight(behind), kAirportFlag);
  const int open = AddWaypoint("Below", below, 0, kAirportFlag);
  // Home, and the pilot's own choice, are behind the ridge too.
  Settings.HomeWaypoint = hidden;
  Task.SetTaskAbortMode(AbortRequest::Abort);
  UseJpeg2000(kSummit);

  int hidden_seen = 0;
  int hidden_refused = 0;
  for (double altitude = 3'300; altitude <= 3'900; altitude += 20) {
    ASSERT_FALSE(March(glider, below, altitude)) << altitude;
    const double arrival =
        altitude - ComputeDistance(glider, behind) * kBestSlope - CellHeight(behind) - Settings.SafetyAltitudeArrival;
    ASSERT_GT(arrival, 0) << altitude;
    const bool clear = !March(glider, behind, altitude);
    // The program follows chords of the great circle, which may see a cell more or less right at the edge.
    if (clear != !March(glider, behind, altitude - 10)) continue;
    Task.GoToWaypoint(hidden);
    Hover(glider, altitude);
    const std::vector<int> listed = Points();
    ASSERT_TRUE(std::ranges::count(listed, open)) << altitude;
    EXPECT_EQ(std::ranges::count(listed, hidden), clear ? 1 : 0) << altitude << " m";
    EXPECT_EQ(listed.at(*CopyState(Task).ActiveTaskPoint), clear ? hidden : open) << altitude << " m";
    const DerivedData derived = Derived();
    ASSERT_TRUE(ReachStillHolds(derived, glider));
    EXPECT_TRUE(std::ranges::binary_search(derived.ReachedFields, open)) << altitude << " m";
    EXPECT_EQ(std::ranges::binary_search(derived.ReachedFields, hidden), clear) << altitude << " m";
    (clear ? hidden_seen : hidden_refused) += 1;
  }
  EXPECT_GT(hidden_seen, 0);
  EXPECT_GT(hidden_refused, 0);
}

TEST_F(ReachOverPyrenees, AGliderLowOverASlopeIsSentToTheAirportBelowNotToOneOutOfReach) {
  constexpr double kAboveSlope = 150;
  constexpr double kFar = 24'000;
  Settings.SafetyAltitudeTerrain = 300;
  UseRawGrid();
  const double floor = CellHeight(kValley);

  // A place on the slopes round the valley, well above its floor, whence the glide down to the floor never comes
  // closer to the ground than it is now.
  std::optional<GeoPoint> slope;
  for (int bearing = 0; bearing < 360 && !slope; bearing += 5) {
    for (double distance = 3'000; distance <= 4'000 && !slope; distance += 250) {
      const GeoPoint here = ProjectPositionOnSphere(kValley, bearing, distance);
      const double altitude = CellHeight(here) + kAboveSlope;
      const DistanceBearing down = ComputeDistanceBearing(here, kValley);
      if (altitude - kAboveSlope - floor < 400) continue;
      if (!March(here, down.Bearing, altitude, down.Distance, kAboveSlope - 4)) slope = here;
    }
  }
  ASSERT_TRUE(slope) << "no such slope";
  const double altitude = CellHeight(*slope) + kAboveSlope;
  const int below = AddWaypoint("Below", kValley, floor, kAirportFlag);
  const GeoPoint far_place = ProjectPositionOnSphere(*slope, 0, kFar);
  const double far_altitude = altitude - kFar * kBestSlope - Settings.SafetyAltitudeArrival + 166;
  const int far = AddWaypoint("Far", far_place, far_altitude, kAirportFlag);
  const double arrival_below =
      altitude - ComputeDistance(*slope, kValley) * kBestSlope - floor - Settings.SafetyAltitudeArrival;
  ASSERT_GT(arrival_below, 100);

  Task.SetTaskAbortMode(AbortRequest::Abort);
  Hover(*slope, altitude);
  EXPECT_EQ(Points().front(), below);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0);
  }
  EXPECT_EQ(std::ranges::count(Points(), far), 0) << "an airport is reached, so only those are listed";
}

TEST_F(ReachOverPyrenees, AGlideIsNeverFlownThroughAVoid) {
  constexpr double kApproach = 6'000;
  constexpr double kUnderTheVoid = 50;
  // A void, and a way to it that a glide would fly through it were it sea level, but that meets its ground.
  struct Way {
    GeoPoint Start;
    double Bearing;
    double Altitude;
    GeoPoint Void;
    int Fill;
  };
  std::optional<Way> way;
  for (int row = 0; row < source.Grid.Rows && !way; row += 3) {
    for (int column = 0; column < source.Grid.Columns && !way; column += 3) {
      if (source.At(column, row) != -32768 || filled.At(column, row) < 1500) continue;
      const GeoPoint hole = source.Grid.CellCentre(column, row);
      const double altitude = filled.At(column, row) + kSafetyHeight - kUnderTheVoid + kApproach * kBestSlope;
      for (int back = 0; back < 360 && !way; back += 15) {
        const GeoPoint start = ProjectPositionOnSphere(hole, back, kApproach);
        const double bearing = ComputeDistanceBearing(start, hole).Bearing;
        const auto through_sea = March(start, bearing, altitude, kApproach + 1'000, kSafetyHeight, kBestSlope, true);
        const auto met = March(start, bearing, altitude, kApproach + 1'000);
        if (!through_sea && met && *met > kApproach - 1'000)
          way = Way{start, bearing, altitude, hole, filled.At(column, row)};
      }
    }
  }
  ASSERT_TRUE(way) << "no void to fly at";

  const auto check = [&](const char* raster) {
    EXPECT_EQ(Terrain.LookupTerrainHeight(way->Void), way->Fill) << raster;
    const DerivedData derived = Hover(way->Start, way->Altitude);
    const GlidePath path = Glide.Reach.CheckFinalGlideThroughTerrain(Flight.CopySensor(), derived, way->Bearing, 0);
    const double truth = *March(way->Start, way->Bearing, way->Altitude, kApproach + 1'000);
    EXPECT_FALSE(path.OutOfReach) << raster;
    EXPECT_LE(path.Distance, truth + CellDiagonal()) << raster;
    EXPECT_GE(path.Distance, truth - CellDiagonal()) << raster;
  };
  UseRawGrid();
  check("raw grid");
  UseJpeg2000(way->Void);
  check("JPEG 2000");
  const std::string raw = folder.Write("terrain.dat", EncodeRawGrid(source));
  Terrain.SetRaster(OpenRawGrid(raw, 0));
  check("cell by cell");
}

}  // namespace
}  // namespace orvane
