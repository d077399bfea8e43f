#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/raw_raster.h"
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
    Settings.SafetyAltitudeTerrain = kSafetyHeight;
    Conditions.MacCready = 0;
  }

  void UseRawGrid() { Terrain.SetRaster(std::make_unique<RawTerrainRaster>(source.Grid, source.Samples)); }
  void UseJpeg2000(GeoPoint detail_around) {
    Terrain.SetRaster(CreateTerrainRaster(folder.Write("terrain.jp2", EncodeJp2(source))));
    Terrain.ServiceFullReload(detail_around);
  }

  /// The ground that the march sees: the cell's own height, a void and the world beyond as sea level.
  double CellHeight(GeoPoint position) const {
    const RasterGrid& grid = source.Grid;
    const int column = static_cast<int>(std::floor((position.Longitude - grid.Bounds.West) / grid.Step));
    const int row = static_cast<int>(std::floor((grid.Bounds.North - position.Latitude) / grid.Step));
    if (column < 0 || row < 0 || column >= grid.Columns || row >= grid.Rows) return 0;
    return std::max<int>(source.Samples[static_cast<std::size_t>(row) * grid.Columns + column], 0);
  }

  /// How far along the great circle from `from` on `bearing` the glide, descending from `altitude` by kBestSlope,
  /// first comes down to the safety height above a cell; nothing when it stays clear for `length` metres.
  std::optional<double> March(GeoPoint from, double bearing, double altitude, double length) const {
    const double step = CellDiagonal() / kMarchSteps;
    for (double distance = 0; distance <= length; distance += step) {
      const GeoPoint here = ProjectPositionOnSphere(from, bearing, distance);
      if (altitude - distance * kBestSlope - CellHeight(here) - kSafetyHeight <= 0) return distance;
    }
    return std::nullopt;
  }
  std::optional<double> March(GeoPoint from, GeoPoint to, double altitude) const {
    const DistanceBearing line = ComputeDistanceBearing(from, to);
    return March(from, line.Bearing, altitude, line.Distance);
  }

  /// The diagonal of a cell here, in metres; no cell is longer.
  double CellDiagonal() const {
    return ComputeDistance(kValley, {kValley.Latitude + source.Grid.Step, kValley.Longitude + source.Grid.Step});
  }

  RasterData source;
  TempFolder folder;
};

TEST_F(ReachOverPyrenees, TheRingOfAGliderLowInAValleyEndsWithinACellOfTheGround) {
  constexpr double kScreenExtent = 20'000;  // as the test glide computer's map shows
  const double floor = CellHeight(kValley);
  ASSERT_EQ(floor, 787);

  const auto check_ring = [&](const char* raster) {
    for (const double above_floor : {400, 900, 1600}) {
      const double altitude = floor + above_floor;
      Settings.FinalGlideTerrain = true;
      const DerivedData derived = Hover(kValley, altitude);
      int short_of_the_screen = 0;
      for (int index = 0; index < DerivedData::kFootprintPoints; ++index) {
        const double bearing = index * 18.0;
        const auto truth = March(kValley, bearing, altitude, std::min(kScreenExtent, altitude / kBestSlope));
        const double found = ComputeDistance(kValley, derived.GlideFootprint[index]);
        const std::string where =
            std::string(raster) + ", " + std::to_string(above_floor) + " m up, bearing " + std::to_string(bearing);
        if (!truth) {
          EXPECT_GT(found, 10 * kScreenExtent) << where << ": clear, so off the screen";
          continue;
        }
        ++short_of_the_screen;
        EXPECT_LE(found, *truth + CellDiagonal()) << where << ": beyond the ground";
        EXPECT_GE(found, *truth - CellDiagonal()) << where << ": short of the ground";
      }
      if (above_floor == 400) {
        EXPECT_GT(short_of_the_screen, 15) << raster << ": the valley hems the glider in";
      }
    }
  };

  UseRawGrid();
  check_ring("raw grid");
  UseJpeg2000(kValley);
  check_ring("JPEG 2000");
}

TEST_F(ReachOverPyrenees, AFieldBehindARidgeIsLeftOutOfTheAbortListUntilTheGlideClearsIt) {
  const GeoPoint glider = ProjectPositionOnSphere(kSummit, 270, 12'000);
  const GeoPoint behind = ProjectPositionOnSphere(kSummit, 90, 10'000);
  const GeoPoint below = ProjectPositionOnSphere(glider, 180, 500);
  const int hidden = AddWaypoint("Behind", behind, CellHeight(behind), kAirportFlag);
  const int open = AddWaypoint("Below", below, 0, kAirportFlag);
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
    Hover(glider, altitude);
    const std::vector<int> listed = Points();
    ASSERT_TRUE(std::ranges::count(listed, open)) << altitude;
    EXPECT_EQ(std::ranges::count(listed, hidden), clear ? 1 : 0) << altitude << " m";
    (clear ? hidden_seen : hidden_refused) += 1;
  }
  EXPECT_GT(hidden_seen, 0);
  EXPECT_GT(hidden_refused, 0);
}

}  // namespace
}  // namespace orvane
