#include <gtest/gtest.h>

#include <cmath>

#include "geodata/terrain/raw_raster.h"
#include "geodata/terrain/terrain.h"
#include "maps/raster_files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

constexpr double kStep = 1.0 / 256;
constexpr ScreenBounds kBounds{19, -1, 21, 1};
constexpr int kFloor = 100;
constexpr int kSpike = 3900;
constexpr double kClearance = 150;
// About 171 km, from north-west to south-east, coming down from 4,000 m to 1,000 m: it meets the spike wherever it is.
constexpr DescentLine kLine{{0.9, 19.05}, {0.1, 20.57}, 4000, 1000, kClearance};

GeoPoint Along(double share) {
  return {kLine.From.Latitude + share * (kLine.To.Latitude - kLine.From.Latitude),
          kLine.From.Longitude + share * (kLine.To.Longitude - kLine.From.Longitude)};
}

/// How much of the line one cell's diagonal spans.
double ShareOfACell() {
  return kStep * std::sqrt(2) /
         std::hypot(kLine.To.Latitude - kLine.From.Latitude, kLine.To.Longitude - kLine.From.Longitude);
}

class GroundContact : public testing::Test {
 protected:
  /// Flat ground with one high cell, the one that holds the point at `share` along the line, or one to the north.
  void RaiseSpike(double share, int rows_north = 0) {
    data = SampleRaster(kBounds, kStep, [](GeoPoint) { return kFloor; });
    const GeoPoint at = Along(share);
    const int column = static_cast<int>((at.Longitude - kBounds.West) / kStep);
    const int row = static_cast<int>((kBounds.North - at.Latitude) / kStep) - rows_north;
    data.At(column, row) = kSpike;
  }

  std::optional<double> Contact(TerrainRaster* raster) { return FindGroundContact(raster, kLine); }

  RasterData data;
  TempFolder folder;
};

TEST_F(GroundContact, ALoneHighCellAnywhereOnALongLineIsMetWithinThatCell) {
  for (const double share : {0.004, 0.25, 0.5123, 0.77, 0.9995}) {
    RaiseSpike(share);
    RawTerrainRaster raw(data.Grid, data.Samples);
    const auto contact = Contact(&raw);
    ASSERT_TRUE(contact) << share;
    EXPECT_LE(*contact, share) << share;
    EXPECT_GE(*contact, share - ShareOfACell()) << share;

    auto jp2 = CreateTerrainRaster(folder.Write("spike.jp2", EncodeJp2(data, {.TileSide = 32})));
    ASSERT_TRUE(jp2);
    const auto coarse = Contact(jp2.get());
    ASSERT_TRUE(coarse) << share;
    EXPECT_LE(*coarse, share) << share << ": the overview never lets a glide through";
    jp2->ServiceFullReload(Along(share));
    const auto detailed = Contact(jp2.get());
    ASSERT_TRUE(detailed) << share;
    EXPECT_NEAR(*detailed, *contact, 1e-6) << share << ": in full detail, as the grid in memory";
  }
}

TEST_F(GroundContact, ACellBesideTheLineIsNotInTheWay) {
  RaiseSpike(0.5, 2);
  RawTerrainRaster raw(data.Grid, data.Samples);
  EXPECT_EQ(Contact(&raw), std::nullopt);
}

TEST_F(GroundContact, VoidsAndTheWorldBeyondTheGridCountAsSeaLevel) {
  data = SampleRaster(kBounds, kStep, [](GeoPoint) { return 20000; });
  RawTerrainRaster voids(data.Grid, data.Samples);
  // 4,000 m down to 1,000 m meets 150 m nowhere; 400 m down to 0 m meets it five eighths of the way.
  EXPECT_EQ(Contact(&voids), std::nullopt);
  const DescentLine low{{0.5, 18}, {0.5, 22}, 400, 0, kClearance};
  for (TerrainRaster* raster : {static_cast<TerrainRaster*>(&voids), static_cast<TerrainRaster*>(nullptr)}) {
    const auto contact = FindGroundContact(raster, low);
    ASSERT_TRUE(contact);
    EXPECT_NEAR(*contact, 250.0 / 400, 1e-9);
  }
}

}  // namespace
}  // namespace orvane
