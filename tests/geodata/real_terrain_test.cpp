/*
 * Reads one real square degree of mountains through the different kinds of terrain raster and
 * compares the answers with the source samples. The fixture loads the field data and a copy with
 * its voids filled, stores it raw or as JPEG 2000, plain or inside an archive, and counts the
 * cells that differ. Other tests check the blocks that glides are tested against, which must hold
 * their highest cell once the overview is found and may only err upwards until then. The scanning
 * tests drive the search for the overview step by step, so that the answers can be checked between
 * any two steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "common/zip_writer.h"
#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/kept_overview.h"
#include "geodata/terrain/raw_raster.h"
#include "geodata/terrain/terrain.h"
#include "geodata/terrain/tile_cache.h"
#include "platform/files.h"
#include "platform/pixels.h"
#include "support/pyrenees.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

/// The highest of the heights in a block of cells, none counted below `floor`, each block worked out only once.
class HighestInBlock {
 public:
  explicit HighestInBlock(RasterData& heights, int floor = INT16_MIN) : heights_(heights), floor_(floor) {}

  int operator()(const Rect& cells) {
    // For a block asked before, added is false and the loop is skipped, so the heights must not
    // change once a block has been worked out. A block without cells stays at INT16_MIN, whatever
    // the floor.
    const auto [known, added] = known_.try_emplace({cells.Left, cells.Top, cells.Right, cells.Bottom}, INT16_MIN);
    for (int row = cells.Top; added && row < cells.Bottom; ++row) {
      for (int column = cells.Left; column < cells.Right; ++column) {
        known->second = std::max({known->second, static_cast<int>(heights_.At(column, row)), floor_});
      }
    }
    return known->second;
  }

 private:
  RasterData& heights_;
  const int floor_;
  std::map<std::tuple<int, int, int, int>, int> known_;
};

class RealTerrain : public testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running. The peak of 3100 confirms
  // that the expected data was read before anything is compared with it.
  void SetUp() override {
    auto data = ReadPyrenees();
    if (!data) GTEST_SKIP() << "no field data";
    source = std::move(*data);
    ASSERT_EQ(std::ranges::max(source.Samples), 3100);
    filled = WithVoidsFilled(source);
  }

  /// As a plain file, a stored member and a deflated member.
  std::vector<std::string> Store(const std::string& name, const std::string& bytes) const {
    const auto zipped = [&](const char* archive, ZipWriter::Method method) {
      return folder.Write(archive, ZipWriter().Add(name, bytes, method).Bytes()) + "/" + name;
    };
    return {folder.Write(name, bytes), zipped("stored.ovm", ZipWriter::Method::Stored),
            zipped("deflated.ovm", ZipWriter::Method::Deflated)};
  }

  /// By the encoder's own command, so that the reader is not only checked against our generator.
  std::string Compress(const std::string& name, const std::string& options) const {
    // Without its first 48 bytes the grid is bare samples, which is what the encoder takes. Its
    // size and sample type must therefore be spelt out in the command: 1201 by 1201, one
    // component, signed 16 bits, low byte first. The bounds travel in the image's comment.
    folder.Write("heights.rawl", EncodeRawGrid(source).substr(48));
    const std::string command = "cd '" + folder.Path() + "' && opj_compress -i heights.rawl -F 1201,1201,1,16,s -o " +
                                name + " -C '" + BoundsComment(source.Grid.Bounds) + "' " + options + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder.Read(name);
  }

  // Moves the view over the grid in blocks and compares each one after its tiles are loaded. 1201
  // cells make ten blocks a side, the last only 1201 - 9 x 128 = 49 wide.
  int CountWrongCells(std::unique_ptr<TerrainRaster> raster) {
    constexpr int kBlock = 128;
    Terrain terrain;
    terrain.SetRaster(std::move(raster));
    int wrong = 0;
    for (int top = 0; top < source.Grid.Rows; top += kBlock) {
      for (int left = 0; left < source.Grid.Columns; left += kBlock) {
        const Rect block{left, top, std::min(left + kBlock, source.Grid.Columns),
                         std::min(top + kBlock, source.Grid.Rows)};
        terrain.ServiceFullReload(source.Grid.CellCentre(block.Centre().X, block.Centre().Y));
        wrong += CountWrongCells(terrain.LockTerrain(), block);
      }
    }
    return wrong;
  }

  int CountWrongCells(const TerrainReader& reader, const Rect& block) {
    int wrong = 0;
    for (int row = block.Top; row < block.Bottom; ++row) {
      for (int column = block.Left; column < block.Right; ++column) {
        // The 1201 cells span one degree, so neighbours are 1/1200 apart: row 0 is at 43 and row
        // 1200 at 42. An unknown height becomes -32768 and counts as wrong unless the filled cell
        // is still a void.
        const auto height = reader.LookupTerrainHeight({43 - row / 1200.0, 1 + column / 1200.0});
        wrong += height.value_or(kVoid) != filled.At(column, row);
      }
    }
    return wrong;
  }

  static constexpr int kVoid = -32768;

  RasterData source;
  RasterData filled;  ///< The source with its voids filled, as every raster must read it.
  TempFolder folder;
};

TEST_F(RealTerrain, ARawGridGivesEverySourceHeight) {
  const auto paths = Store("terrain.dat", EncodeRawGrid(source));
  for (const std::string& path : paths) EXPECT_EQ(CountWrongCells(CreateTerrainRaster(path)), 0) << path;

  // Passing 0 keeps the grid out of memory, as the next line confirms, so this goes through the
  // other way of reading it.
  auto cell_by_cell = OpenRawGrid(paths.front(), 0);
  ASSERT_FALSE(cell_by_cell->IsInMemory());
  EXPECT_EQ(CountWrongCells(std::move(cell_by_cell)), 0);
}

TEST_F(RealTerrain, Jpeg2000GivesEverySourceHeightUnlessItIsDeflated) {
  const auto paths = Store("terrain.jp2", Compress("tiled.jp2", "-t 256,256"));
  EXPECT_EQ(CountWrongCells(CreateTerrainRaster(paths[0])), 0);
  EXPECT_EQ(CountWrongCells(CreateTerrainRaster(paths[1])), 0);
  // Each tile would have to be inflated from the start of the member, or the member held whole.
  EXPECT_FALSE(CreateTerrainRaster(paths[2]));
}

TEST_F(RealTerrain, ACodeStreamWithOffsetsTilePartsAndLengthMarkersDoesToo) {
  // The tile grid starts at (10, 5) and the image at (37, 21), so the first tile holds only 310 -
  // 37 = 273 columns and 255 - 21 = 234 rows of it. Cells must still be counted from the image's
  // own corner.
  const std::string bytes = Compress("odd.j2k", "-t 300,250 -d 37,21 -T 10,5 -TP R -TLM -PLT -SOP -EPH -p RPCL");
  EXPECT_EQ(CountWrongCells(CreateTerrainRaster(folder.Write("odd.jp2", bytes))), 0);
}

// The archive library would inflate such a member without a word, and the glider would fly over its noise.
TEST_F(RealTerrain, AMemberWhoseBytesWereDamagedIsRefused) {
  for (const auto& [name, bytes] : {std::pair{"terrain.dat", EncodeRawGrid(source)},
                                    std::pair{"terrain.jp2", Compress("tiled.jp2", "-t 256,256")}}) {
    Store(name, bytes);
    for (const std::string archive : {"stored.ovm", "deflated.ovm"}) {
      // This pair is refused even when undamaged, so the assertion that it opens first would fail.
      if (archive == "deflated.ovm" && name == std::string_view("terrain.jp2")) continue;
      const std::string path = folder.Path(archive + "/" + name);
      ASSERT_TRUE(CreateTerrainRaster(path)) << path;
      std::string zip = folder.Read(archive);
      // The directory record follows the data of the only member, so two thirds of the way to it
      // is well inside that data.
      zip[zip.rfind("PK\1\2") * 2 / 3] ^= 0x04;
      folder.Write(archive, zip);
      EXPECT_FALSE(CreateTerrainRaster(path)) << path;
    }
  }
}

TEST_F(RealTerrain, EveryBlockThatAGlideIsCheckedAgainstHoldsItsHighestCell) {
  constexpr int kLattice = 37;
  const std::string bytes = Compress("odd.j2k", "-t 300,250 -d 37,21");
  const std::string jp2 = folder.Write("odd.jp2", bytes);
  const std::string kept = folder.Path("persist/odd.overview");
  ASSERT_TRUE(CreateTerrainRaster(jp2, {}, kept));
  // The order matters: the first two rasters are opened before an overview is written beside the
  // image, or they could answer from that one.
  std::vector<std::unique_ptr<TerrainRaster>> rasters;
  // Decoded whole, and as a later start finds it with the overview kept from the first.
  rasters.push_back(CreateTerrainRaster(jp2));
  rasters.push_back(CreateTerrainRaster(jp2, {}, kept));
  // And on the first start with the overview that the map's maker put beside it.
  ASSERT_TRUE(Jp2TerrainRaster::WriteOverviewFile(jp2, OverviewBeside(jp2)));
  EXPECT_EQ(folder.Read("odd.overview"), EncodeOverviewFile(source, bytes));
  rasters.push_back(CreateTerrainRaster(jp2, {}, folder.Path("persist/other.overview")));
  EXPECT_FALSE(FileExists(folder.Path("persist/other.overview")));
  // Brings full tiles round cell (300, 300) into the three JPEG 2000 rasters; the count of
  // single-cell blocks below depends on it.
  for (const auto& raster : rasters) raster->ServiceFullReload(source.Grid.CellCentre(300, 300));
  const std::string raw_grid = Store("terrain.dat", EncodeRawGrid(source)).front();
  rasters.push_back(CreateTerrainRaster(raw_grid));
  rasters.push_back(OpenRawGrid(raw_grid, 0));

  // The rasters are expected to report no block lower than -1, so deeper cells count as -1 here.
  HighestInBlock highest_of(filled, -1);
  for (const auto& raster : rasters) {
    int single_cells = 0;
    for (int level = 0; level <= raster->GroundLevels(); ++level) {
      // Steps of 37 give 33 samples a side and share no factor with 16, so they fall at varying
      // places within the blocks.
      for (int row = 0; row < source.Grid.Rows; row += kLattice) {
        for (int column = 0; column < source.Grid.Columns; column += kLattice) {
          const GroundBlock block = raster->GetGroundBlock(column, row, level);
          ASSERT_TRUE(block.Cells.Contains(PointF{column + 0.5, row + 0.5})) << level;
          ASSERT_EQ(block.Highest, highest_of(block.Cells)) << level << " at " << column << ", " << row;
          single_cells += block.Cells.Width() == 1 && block.Cells.Height() == 1;
        }
      }
    }
    EXPECT_GT(single_cells, 100) << "a lone cell where the tiles are loaded";
  }
}

TEST_F(RealTerrain, WhileItsOverviewIsFoundNothingAnswersBelowTheGroundAndOnceFoundAllIsExact) {
  constexpr int kLattice = 23;
  const std::string jp2 = folder.Write("terrain.jp2", EncodeJp2(source));
  const std::string kept = folder.Path("persist/terrain.overview");
  const auto whole = CreateTerrainRaster(jp2);
  Terrain terrain(Terrain::Scanning::Stepped);
  // The last argument puts off finding the overview, so the terrain counts as loaded while its
  // heights are still unknown.
  terrain.SetRaster(CreateTerrainRaster(jp2, {}, kept, true));
  ASSERT_TRUE(terrain.TerrainLoaded());
  EXPECT_FALSE(terrain.IsTerrainKnown());
  const GeoPoint glider = source.Grid.CellCentre(1000, 300);
  terrain.ServiceFullReload(glider);

  HighestInBlock highest_of(filled);
  // Glides from the glider to every side, down from 3,500 m to 500 m.
  std::vector<DescentLine> glides;
  // The glider is at about 42.75 north and 1.83 east, so the first glide runs out of the grid at
  // its eastern edge and the second at its northern one, while the other two end inside.
  for (const auto& [north, east] : {std::pair{0.0, 0.4}, {0.3, -0.5}, {-0.6, -0.2}, {-0.5, 0.1}}) {
    glides.push_back({glider, {glider.Latitude + north, glider.Longitude + east}, 3500, 500, 0});
  }
  int unknown = 0;
  bool nothing_known = true;
  // Until tiles load, the overview that is being found is never lower than the one found at once.
  const auto check = [&](bool only_overview) {
    const TerrainReader reader = terrain.LockTerrain();
    TerrainRaster& raster = *reader.Raster();
    for (int row = 0; row < source.Grid.Rows; row += kLattice) {
      for (int column = 0; column < source.Grid.Columns; column += kLattice) {
        const auto height = reader.LookupTerrainHeight(source.Grid.CellCentre(column, row));
        unknown += !height;
        // An unknown height reads as INT16_MAX and so passes, since ground may be overstated
        // during the scan but not understated.
        ASSERT_GE(height.value_or(INT16_MAX), filled.At(column, row)) << column << ", " << row;
        for (int level = 0; level <= raster.GroundLevels(); ++level) {
          const GroundBlock block = raster.GetGroundBlock(column, row, level);
          ASSERT_GE(block.Highest, highest_of(block.Cells)) << level << " at " << column << ", " << row;
        }
      }
    }
    for (const DescentLine& glide : only_overview ? glides : std::vector<DescentLine>()) {
      const auto met = reader.FindGroundContact(glide);
      const auto truly = FindGroundContact(whole.get(), glide);
      if (nothing_known) {
        EXPECT_EQ(met, 0) << "ground that is not known yet is not cleared";
      }
      // Ground may be met sooner than the whole raster finds it, but not later. Reporting no
      // contact counts as 1, which fails wherever the true contact comes before that.
      if (truly) {
        ASSERT_LE(met.value_or(1), *truly);
      }
    }
  };

  check(true);
  EXPECT_GT(unknown, 2000);
  nothing_known = false;
  int steps = 0;
  // Stops once the overview is known, before the steps that load detail. 1201 cells make five
  // tiles of 256 a side, so 25 steps take a tile each and the 26th finishes.
  while (!terrain.IsTerrainKnown() && terrain.ScanStep()) {
    ++steps;
    if (steps == 1) {
      EXPECT_TRUE(terrain.LookupTerrainHeight(glider)) << "the glider's tile comes first";
    }
    // A failed ASSERT inside check only leaves check itself; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(check(true));
  }
  EXPECT_EQ(steps, 26) << "a tile at a time, and one step to finish";
  EXPECT_TRUE(terrain.IsTerrainKnown());
  // Then the detail around the glider, which could not be loaded before.
  while (terrain.ScanStep()) ASSERT_NO_FATAL_FAILURE(check(false));
  EXPECT_TRUE(FileExists(kept));

  // Once found, as if found at once.
  whole->ServiceFullReload(glider);
  const TerrainReader reader = terrain.LockTerrain();
  for (int level = 0; level <= whole->GroundLevels(); ++level) {
    for (int row = 0; row < source.Grid.Rows; row += kLattice) {
      for (int column = 0; column < source.Grid.Columns; column += kLattice) {
        const GroundBlock found = reader.Raster()->GetGroundBlock(column, row, level);
        const GroundBlock truth = whole->GetGroundBlock(column, row, level);
        ASSERT_EQ(std::tie(found.Highest, found.Cells, found.IsFinest),
                  std::tie(truth.Highest, truth.Cells, truth.IsFinest));
        ASSERT_EQ(reader.Raster()->GetFieldAt(column * kCellParts, row * kCellParts),
                  whole->GetFieldAt(column * kCellParts, row * kCellParts));
      }
    }
  }
}

/// The bytes of a JPEG 2000 file with the start of one tile's data overwritten, which the decoder refuses.
std::string WithTileSpoilt(std::string bytes, int tile) {
  constexpr std::string_view kStartOfTile{"\xFF\x90\x00\x0A", 4};
  for (std::size_t at = bytes.find(kStartOfTile); at != std::string::npos; at = bytes.find(kStartOfTile, at + 1)) {
    // The tile's number is in the two bytes after the marker and its length, high byte first. The
    // casts keep a byte above 127 from being sign-extended where char is signed.
    if ((static_cast<std::uint8_t>(bytes[at + 4]) << 8 | static_cast<std::uint8_t>(bytes[at + 5])) != tile) continue;
    // Skips the rest of the tile's header, up to and including the marker that opens its data.
    const std::size_t data = bytes.find("\xFF\x93", at) + 2;
    bytes.replace(data, 4, "\xFF\xFF\xFF\xFF");
    return bytes;
  }
  ADD_FAILURE() << "no tile " << tile;
  return bytes;
}

TEST_F(RealTerrain, ADamagedTileStaysUnknownWhileTheRestIsFoundBesideIt) {
  constexpr int kLattice = 19;
  // Tiles of 256 cells, five to a row: the one beside the glider's, found second.
  const Rect damaged{512, 256, 768, 512};
  // Cell (1000, 300) is in tile 1 x 5 + 3 = 8. The spoilt tile, 7 = 1 x 5 + 2, covers columns 512
  // to 767 and rows 256 to 511.
  const GeoPoint glider = source.Grid.CellCentre(1000, 300);
  const std::string jp2 = folder.Write("terrain.jp2", WithTileSpoilt(EncodeJp2(source), 7));
  const std::string kept = folder.Path("persist/terrain.overview");
  EXPECT_FALSE(Jp2TerrainRaster::WriteOverviewFile(jp2, OverviewBeside(jp2))) << "no overview is made of it";

  // The truth beside it, where the voids take no height from the damaged tile, since no ground is known there.
  RasterData truth = WithVoidsFilled(source, damaged);
  HighestInBlock highest_of(truth);

  // Both rounds use the same kept path, so the second counts on the first having left nothing
  // there.
  for (const bool scanned : {true, false}) {
    SCOPED_TRACE(scanned ? "found tile by tile" : "opened at once");
    Terrain terrain(scanned ? Terrain::Scanning::Stepped : Terrain::Scanning::Now);
    terrain.SetRaster(CreateTerrainRaster(jp2, {}, kept, scanned));
    ASSERT_TRUE(terrain.TerrainLoaded());
    terrain.ServiceFullReload(glider);
    while (terrain.ScanStep()) {
    }
    // Known means here that the search has ended, even though one tile has no heights to give.
    EXPECT_TRUE(terrain.IsTerrainKnown());
    EXPECT_FALSE(FileExists(kept)) << "it is tried again at the next start";

    const TerrainReader reader = terrain.LockTerrain();
    TerrainRaster& raster = *reader.Raster();
    int cells = 0;
    for (int row = 0; row < source.Grid.Rows; row += kLattice) {
      for (int column = 0; column < source.Grid.Columns; column += kLattice) {
        const bool in_damaged = damaged.Contains(PointF{column + 0.5, row + 0.5});
        const auto height = reader.LookupTerrainHeight(source.Grid.CellCentre(column, row));
        if (in_damaged) {
          ASSERT_EQ(height, std::nullopt) << column << ", " << row;
        } else {
          ASSERT_GE(height.value_or(INT16_MIN), truth.At(column, row)) << column << ", " << row;
        }
        for (int level = 0; level <= raster.GroundLevels(); ++level) {
          const GroundBlock block = raster.GetGroundBlock(column, row, level);
          // A block that merely overlaps the damaged tile must be unknown as a whole, because its
          // highest cell might lie in there.
          if (!block.Cells.Intersection(damaged).IsEmpty()) {
            ASSERT_EQ(block.Highest, kUnknownGround) << level << " at " << column << ", " << row;
            continue;
          }
          ASSERT_GE(block.Highest, highest_of(block.Cells)) << level << " at " << column << ", " << row;
        }
        ++cells;
      }
    }
    EXPECT_GT(cells, 3000);

    // High above every summit, a glide across the damaged tile meets it, and one beside it does not.
    const GeoPoint west_of_it = source.Grid.CellCentre(400, 380);
    // Towards (400, 380) the glide passes rows 331 to 365 while it crosses the damaged columns, so
    // it is inside that tile. Towards (1000, 800) it keeps to column 1000. Both end at 4000, above
    // the peak of 3100.
    const GeoPoint south_of_it = source.Grid.CellCentre(1000, 800);
    EXPECT_TRUE(reader.FindGroundContact({glider, west_of_it, 5000, 4000, 0}));
    EXPECT_FALSE(reader.FindGroundContact({glider, south_of_it, 5000, 4000, 0}));
  }
}

TEST_F(RealTerrain, BeyondTheLoadedTilesEachCellReadsAsTheHighestOfItsSixteenBySixteen) {
  constexpr int kBlock = 16;
  Terrain terrain;
  terrain.SetRaster(CreateTerrainRaster(folder.Write("terrain.jp2", EncodeJp2(source))));
  const TerrainReader reader = terrain.LockTerrain();
  int wrong = 0;
  int voids_beneath = 0;
  for (int top = 0; top < source.Grid.Rows; top += kBlock) {
    for (int left = 0; left < source.Grid.Columns; left += kBlock) {
      // 1201 = 75 x 16 + 1, so the last block of a row or column is a single cell wide.
      const Rect block{left, top, std::min(left + kBlock, source.Grid.Columns),
                       std::min(top + kBlock, source.Grid.Rows)};
      int highest = kVoid;
      for (int row = block.Top; row < block.Bottom; ++row) {
        for (int column = block.Left; column < block.Right; ++column) {
          highest = std::max<int>(highest, filled.At(column, row));
        }
      }
      for (int row = block.Top; row < block.Bottom; ++row) {
        for (int column = block.Left; column < block.Right; ++column) {
          const auto height = reader.LookupTerrainHeight({43 - row / 1200.0, 1 + column / 1200.0});
          // An unknown height differs from any number, so it counts as wrong too.
          wrong += height != highest;
          voids_beneath += source.At(column, row) == kVoid && height;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(voids_beneath, 7000) << "the voids of the tile lie among ground, whose crest they read as";
}

}  // namespace
}  // namespace orvane
