/*
 * Checks terrain heights, the cell cache and geoid separations against known numbers. The RawGrid
 * tests encode a small grid whose heights follow from column and row, write it to a temporary
 * folder, open it with a chosen amount of memory and query it through Cell. Two fake classes make
 * hidden behaviour visible, one by counting file reads, the other by blocking while detail loads.
 * The threaded tests depend on declaration order: a jthread joins when destroyed, before the
 * terrain declared ahead of it goes.
 */
#include "geodata/terrain/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <thread>

#include "common/zip_writer.h"
#include "geodata/geoid.h"
#include "geodata/terrain/raw_raster.h"
#include "maps/raster_files.h"
#include "support/temp_folder.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

constexpr std::uint64_t kNoMemory = 0;
constexpr std::uint64_t kPlentyOfMemory = 1ull << 32;

/// Eight by eight cells of a quarter degree from 47 N 10 E. The height is 100 a column plus 1000 a row.
RasterData Staircase() {
  // Bounds run west, south, east, north, and row 0 is the northernmost. Column 3 of row 2 holds
  // 2300.
  return SampleRaster({10, 45, 12, 47}, 0.25, [](GeoPoint p) {
    return 100 * std::floor((p.Longitude - 10) * 4) + 1000 * std::floor((47 - p.Latitude) * 4);
  });
}

/// In cells from the centre of the staircase's first.
GeoPoint Cell(double column, double row) { return {47 - (row + 0.5) / 4, 10 + (column + 0.5) / 4}; }

class RawGrid : public testing::Test {
 protected:
  bool Open(const std::string& bytes, std::uint64_t memory = kPlentyOfMemory) {
    terrain.SetRaster(OpenRawGrid(folder.Write("grid.dat", bytes), memory));
    return terrain.TerrainLoaded();
  }

  TempFolder folder;
  Terrain terrain;
};

TEST_F(RawGrid, InterpolatesOnTwoTrianglesBetweenCellCentres) {
  RasterData data = Staircase();
  data.At(5, 5) = 9500;  // 4000 above the plane
  ASSERT_TRUE(Open(EncodeRawGrid(data)));

  // At 4.75, 4.25 the plane gives 4725 and the raised cell 5, 5 weighs a quarter, adding 1000. At
  // 5.5, 4.25 that cell belongs to the other triangle and adds nothing. Past the last centre, as
  // at 7.25, 2.5, cell 7, 2 answers alone with 2700. The grid ends half a cell beyond the outer
  // centres, so -0.4 is inside and -0.6 is not.
  const struct {
    double Column, Row;
    std::optional<int> Height;
  } cases[] = {
      {2, 1, 1200},           {2.25, 1, 1225},        {2, 1.5, 1700},         {4.75, 4.25, 5725},
      {4.25, 4.75, 6175},     {5.5, 4.25, 4800},      {7.25, 2.5, 2700},      {3.5, 7.25, 7300},
      {-0.4, 1, 1000},        {-1, 1, std::nullopt},  {7.6, 1, std::nullopt}, {1, -0.6, std::nullopt},
      {1, 7.6, std::nullopt}, {NAN, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terrain.LookupTerrainHeight(Cell(c.Column, c.Row)), c.Height) << c.Column << ", " << c.Row;
  }
}

TEST_F(RawGrid, AVoidDoesNotLowerTheGroundBesideIt) {
  RasterData data = Staircase();
  // -32768 marks a void, while an ordinary negative height such as -40 must come back unchanged.
  // The void's block covers this whole grid, whose highest cell is 7, 7 with 7700.
  data.At(3, 3) = -32768;
  data.At(0, 0) = -40;
  ASSERT_TRUE(Open(EncodeRawGrid(data)));

  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(3, 3)), 7700) << "the highest cell of its sixteen by sixteen";
  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(2.5, 3)), (3200 + 7700) / 2);
  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(0, 0)), -40);
}

TEST_F(RawGrid, AWideSpacingReadsEveryNthCellAndAffectsOnlyItsOwnReader) {
  ASSERT_TRUE(Open(EncodeRawGrid(Staircase())));
  {
    // Half a degree is two rows and three quarters are three columns, so column 5.25 falls back to
    // 3 and row 5.25 to 4: 300 + 4000.
    const TerrainReader coarse = terrain.LockTerrain({.Latitude = 0.5, .Longitude = 0.75});
    EXPECT_EQ(coarse.LookupTerrainHeight(Cell(5.25, 5.25)), 4300);
    EXPECT_EQ(coarse.LookupTerrainHeight(Cell(-1, 5)), std::nullopt);
  }
  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(5.25, 5.25)), 5775);
}

TEST_F(RawGrid, KnowsItsBoundsAndWithoutTerrainEverywhereIsInside) {
  EXPECT_TRUE(terrain.IsInTerrainBounds({0, 0}));
  EXPECT_EQ(terrain.GetTerrainCenter(), std::nullopt);
  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(1, 1)), std::nullopt);

  ASSERT_TRUE(Open(EncodeRawGrid(Staircase())));
  EXPECT_TRUE(terrain.IsInTerrainBounds({47, 12}));
  EXPECT_FALSE(terrain.IsInTerrainBounds(Cell(-1, 1)));
  EXPECT_EQ(terrain.GetTerrainCenter(), (GeoPoint{46, 11}));
}

TEST_F(RawGrid, MeasuresItsCellsAgainstPixels) {
  EXPECT_EQ(terrain.GetEffectivePixelSize(1000), 1);
  ASSERT_TRUE(Open(EncodeRawGrid(Staircase())));
  // A quarter of a degree is 27.8 km, taken both ways without shrinking longitude, and the
  // diagonal is rounded up to whole pixels.
  EXPECT_EQ(terrain.GetEffectivePixelSize(1000), 40) << "a diagonal of 39.3 km";
  EXPECT_EQ(terrain.GetEffectivePixelSize(0), 1);
  EXPECT_EQ(Staircase().Grid.StepsInTwoCells(3), 17);
  EXPECT_EQ(Staircase().Grid.StepsInTwoCells(500), 1);
}

TEST_F(RawGrid, SpansTheDateLine) {
  // The east edge runs on to 181, so -179.75 must be taken as 180.25 to find its cell: 1.25 *
  // 1000.
  terrain.SetRaster(MakeRaster({179, -18, 181, -16}, 0.5, [](GeoPoint p) { return (p.Longitude - 179) * 1000; }));
  EXPECT_EQ(terrain.LookupTerrainHeight({-17, -179.75}), 1250);
  EXPECT_TRUE(terrain.IsInTerrainBounds({-17, -179.75}));
}

TEST_F(RawGrid, DamagedFilesAreRefusedInMemoryAndCellByCell) {
  const auto changed = [](auto change) {
    RasterData data = Staircase();
    change(data.Grid);
    return EncodeRawGrid(data);
  };
  const std::string sound = EncodeRawGrid(Staircase());
  // The header is 48 bytes. Minus eight by minus eight still makes 64 cells, and 65536 by 65536
  // wraps to zero in 32 bits, so a check of the product alone could let both through.
  const std::pair<const char*, std::string> cases[] = {
      {"short header", sound.substr(0, 47)},
      {"last height missing", sound.substr(0, sound.size() - 1)},
      {"step of zero", changed([](RasterGrid& grid) { grid.Step = 0; })},
      {"edge not a number", changed([](RasterGrid& grid) { grid.Bounds.West = NAN; })},
      {"negative counts", changed([](RasterGrid& grid) { grid.Rows = grid.Columns = -8; })},
      {"counts that overflow", changed([](RasterGrid& grid) { grid.Rows = grid.Columns = 65536; })},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(Open(bytes, kPlentyOfMemory)) << name;
    EXPECT_FALSE(Open(bytes, kNoMemory)) << name;
  }
}

TEST_F(RawGrid, WithoutMemoryOnlyAPlainFileOpensAndIsNotInterpolated) {
  const std::string bytes = EncodeRawGrid(Staircase());
  const std::string member = folder.Write("map.zip", ZipWriter().Add("grid.dat", bytes).Bytes()) + "/grid.dat";
  // The 64 heights take 128 bytes, and opening an archive member needs more than 5,000,000 bytes
  // on top of them.
  EXPECT_NE(OpenRawGrid(member, 5'000'129), nullptr);
  EXPECT_EQ(OpenRawGrid(member, 5'000'128), nullptr);

  ASSERT_TRUE(Open(bytes, kNoMemory));
  // The nearest centre is column 2, row 1; interpolation would give 225 + 750 = 975.
  EXPECT_EQ(terrain.LookupTerrainHeight(Cell(2.25, 0.75)), 1200);
}

/// Every cell holds the low bits of its own offset in the file.
class CountingFile : public ArchiveFile {
 public:
  explicit CountingFile(int& reads) : reads_(reads) {}

  // Fills in one cell, low byte first. The high byte keeps six bits, so no height is negative or
  // mistaken for a void.
  std::size_t Read(void* buffer, std::size_t size) override {
    ++reads_;
    static_cast<char*>(buffer)[0] = static_cast<char>(offset_);
    static_cast<char*>(buffer)[1] = static_cast<char>(offset_ >> 8 & 0x3F);
    return size;
  }
  bool Seek(std::uint64_t offset) override { return offset_ = offset, true; }
  std::uint64_t Tell() const override { return offset_; }
  std::uint64_t Size() const override { return 1 << 30; }
  bool IsPlainFile() const override { return true; }
  bool IsCompressed() const override { return false; }
  bool VerifyChecksum() override { return true; }
  std::optional<std::uint32_t> Checksum() override { return std::nullopt; }

 private:
  int& reads_;
  std::uint64_t offset_ = 0;
};

// Row 0 is used in each round and must stay cached while fifty other rows pass once: 1000 reads
// plus 50 * 1000. Evicting a cell of row 0 would raise the count.
TEST(CellCache, KeepsCellsThatAreInUseWhileOthersStreamThrough) {
  int reads = 0;
  CachedTerrainRaster raster({{0, 0, 1, 1}, 0.001, 1000, 1000}, std::make_unique<CountingFile>(reads));
  const auto read_row = [&](int row) {
    for (int column = 0; column < 1000; ++column) {
      // Two bytes a cell follow the 48-byte header, so column 0 of row 1 lies at offset 2048.
      ASSERT_EQ(raster.GetFieldAt(column * kCellParts, row * kCellParts), (48 + 2 * (column + 1000 * row)) & 0x3FFF);
    }
  };
  for (int row = 1; row <= 50; ++row) {
    read_row(0);
    read_row(row);
    raster.ServiceCache();
  }
  EXPECT_EQ(reads, 51'000);
}

TEST(Terrain, CanBeReplacedWhileAnotherThreadLooksUp) {
  Terrain terrain;
  std::jthread calculations([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // One reader serves both look-ups. Each raster is flat, so unequal heights would mean that
      // the terrain changed between them.
      const TerrainReader reader = terrain.LockTerrain();
      ASSERT_EQ(reader.LookupTerrainHeight({46.2, 10.2}), reader.LookupTerrainHeight({46.8, 10.8}));
    }
  });
  for (int height = 0; height < 200; ++height) {
    terrain.SetRaster(MakeRaster({10, 46, 11, 47}, 0.1, [&](GeoPoint) { return height; }));
  }
}

/// Decodes its detail until the test has looked up a height, and then shows a step up. Were the terrain's lock held
/// meanwhile, the look-up would wait for ever.
class GatedRaster final : public TerrainRaster {
 public:
  GatedRaster(std::latch& decoding, std::latch& looked_up)
      : TerrainRaster({{10, 46, 11, 47}, 0.1, 10, 10}), decoding_(decoding), looked_up_(looked_up) {}

  int GetFieldAt(int /*x*/, int /*y*/) override { return height_; }
  void LoadDetail(GeoPoint /*centre*/, int /*pieces*/, const UnderLock& under_lock) override {
    under_lock([] {});
    decoding_.count_down();
    looked_up_.wait();
    under_lock([this] { height_ = 2000; });
  }

 private:
  std::latch& decoding_;
  std::latch& looked_up_;
  // Written only inside under_lock, since another thread may be looking up a height.
  int height_ = 1000;
};

TEST(Terrain, LooksUpWhileDetailIsDecodedAndThenSeesIt) {
  std::latch decoding(1);
  std::latch looked_up(1);
  Terrain terrain;
  terrain.SetRaster(std::make_unique<GatedRaster>(decoding, looked_up));
  std::jthread drawing([&] { terrain.SetViewCenter({46.5, 10.5}); });
  // From here on LoadDetail is under way and cannot finish, so the look-up must find the old
  // height. The join further down ensures that the new one has been written.
  decoding.wait();
  EXPECT_EQ(terrain.LookupTerrainHeight({46.5, 10.5}), 1000);
  looked_up.count_down();
  drawing.join();
  EXPECT_EQ(terrain.LookupTerrainHeight({46.5, 10.5}), 2000);
}

TEST(Geoid, GivesThePublishedSeparations) {
  Geoid geoid;
  EXPECT_EQ(geoid.LookupGeoidSeparation({0, 0}), 0);
  geoid.OpenGeoid();

  // Longitudes wrap, so -1 and 359.5 are found beside 0. NaN and an absurdly large longitude give
  // 0.
  const std::pair<GeoPoint, double> cases[] = {
      {{0, 0}, 17},  {{46, 8}, 52},   {{46.9, 7.1}, 52}, {{0, -1}, 17},   {{0, 359.5}, 17},
      {{90, 0}, 14}, {{-89.5, 0}, 0}, {{NAN, 0}, 0},     {{0, 1e300}, 0},
  };
  for (const auto& [position, metres] : cases) {
    EXPECT_EQ(geoid.LookupGeoidSeparation(position), metres) << position.Latitude << ", " << position.Longitude;
  }
  EXPECT_NEAR(geoid.LookupGeoidSeparation({4, 78}), -105, 2) << "the hollow south of India";
  EXPECT_NEAR(geoid.LookupGeoidSeparation({40, -74}), -33, 2) << "off New York";

  // A table of this length is refused, and the one opened before is gone too: the same place gave
  // 17 above.
  geoid.OpenGeoid(std::string(16199, 'x'));
  EXPECT_EQ(geoid.LookupGeoidSeparation({0, 0}), 0);
}

}  // namespace
}  // namespace orvane
