/*
 * Checks JPEG 2000 terrain from the opened file to the looked-up height, on small images that are
 * encoded within the test. The fixture writes the encoded bytes to a temporary folder, hands the
 * raster made from them to a Terrain and asks that Terrain for heights. An answer comes either
 * from a coarse overview or from full tiles loaded round the view, and the furrowed ground tells
 * the two apart. A change to the samples counts only if it is made before encoding, and detail can
 * be expected only after the view was moved or a full reload ran. Further tests keep, ship, damage
 * or interrupt the overview and feed in malformed files.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/zip_writer.h"
#include "geodata/terrain/jp2_raster.h"
#include "geodata/terrain/kept_overview.h"
#include "geodata/terrain/terrain.h"
#include "maps/raster_files.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "util/binary.h"

namespace orvane {
namespace {

constexpr int kTile = 32;
constexpr int kFloor = 1000;
constexpr int kDetail = 500;
// The length is given because the third byte is zero, where a plain C string would end.
constexpr std::string_view kStartOfTile{"\xFF\x90\x00\x0A", 4};

/// Eight by eight tiles. Only a loaded tile shows the furrows, for the overview keeps the crest of each 16 x 16.
RasterData Furrows() {
  // Even columns lie at 1000 and odd ones at 1500, so the crest of each block is 1500, and an
  // answer of 1000 can only come from a loaded tile.
  return SampleRaster({8, 46, 9, 47}, 1.0 / 256,
                      [](GeoPoint p) { return kFloor + kDetail * (static_cast<int>((p.Longitude - 8) * 256) % 2); });
}

class Jp2 : public testing::Test {
 protected:
  bool Open(const std::string& bytes) {
    terrain.SetRaster(CreateTerrainRaster(folder.Write("alps.jp2", bytes)));
    return terrain.TerrainLoaded();
  }
  std::string Encode(std::optional<std::string> comment = {}, bool boxed = false) const {
    return EncodeJp2(data, {.TileSide = kTile, .Boxed = boxed, .Comment = comment});
  }

  // Whole numbers name the middle of a pixel, hence the added half: Pixel(0, 0) lies half a pixel
  // inside the north-west corner, and Pixel(63.5, 40) on the border of columns 63 and 64.
  GeoPoint Pixel(double x, double y) const { return {47 - (y + 0.5) / 256, 8 + (x + 0.5) / 256}; }
  GeoPoint TileCentre(int column, int row) const { return Pixel((column + 0.5) * kTile, (row + 0.5) * kTile); }
  std::optional<int> Height(double x, double y) const { return terrain.LookupTerrainHeight(Pixel(x, y)); }

  /// A row of tiles to a line: "#" for one in full detail, where a furrow shows.
  std::string LoadedTiles(int rows) const {
    std::string picture;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Tiles are 32 wide, so the first pixel of each has an even column and reads 1000 only
        // once that tile is loaded.
        picture += Height(column * kTile, row * kTile) == kFloor ? '#' : '.';
      }
      picture += '\n';
    }
    return picture;
  }

  RasterData data = Furrows();
  TempFolder folder;
  Terrain terrain;
};

TEST_F(Jp2, DetailFollowsTheViewOneTileAtATime) {
  ASSERT_TRUE(Open(Encode()));
  EXPECT_EQ(LoadedTiles(2), "........\n........\n");
  EXPECT_EQ(Height(33, 33), kFloor + kDetail);

  // Pixel (72, 40) is in tile column 72 / 32 = 2 and row 40 / 32 = 1. Moving the view loads just
  // that tile, whereas a full reload brings in its neighbours too.
  terrain.SetViewCenter(Pixel(72, 40));
  EXPECT_EQ(LoadedTiles(2), "........\n..#.....\n");

  terrain.ServiceFullReload(Pixel(72, 40));
  EXPECT_EQ(LoadedTiles(4), "####....\n####....\n####....\n........\n");

  // Counted in tiles, the view is now at about (4.25, 2.25). The nearest corner of tile (2, 0) is
  // 1.25 away both ways, or 1.77, and the tile is let go although the last reload had it. Tile (5,
  // 0), at 1.46, is loaded.
  terrain.ServiceFullReload(Pixel(136, 72));
  EXPECT_EQ(LoadedTiles(5), "...###..\n..####..\n..####..\n..####..\n........\n");

  terrain.SetViewCenter({-40, -170});
  EXPECT_EQ(LoadedTiles(2), "........\n........\n");
}

TEST_F(Jp2, ATileRepeatsItsEdgeUntilItsNeighbourIsLoaded) {
  data.At(64, 64) = 3000;
  ASSERT_TRUE(Open(Encode()));
  // Only tile (1, 1), pixels 32 to 63, gets loaded. Half-way to column 64 it has no right-hand
  // value, so column 63 is repeated and gives 1500 instead of a mean with 1000.
  terrain.SetViewCenter(TileCentre(1, 1));
  EXPECT_EQ(Height(63.5, 40), 1500);
  EXPECT_EQ(Height(40, 63.5), 1000);
  EXPECT_EQ(Height(63.5, 63.5), 1500);

  terrain.ServiceFullReload(TileCentre(1, 1));
  // With the neighbours loaded, 1500 and 1000 give 1250. At the corner, 2250 is the mean of pixels
  // (63, 63) and (64, 64), 1500 and 3000: the height follows that diagonal, where a mean of all
  // four pixels would be 1750.
  EXPECT_EQ(Height(63.5, 40), 1250);
  EXPECT_EQ(Height(63.5, 63.5), 2250);
  EXPECT_EQ(Height(31.5, 40), 1250) << "a neighbour that came later takes from the tile too";
}

TEST_F(Jp2, TheOverviewFillsVoidsAndKeepsGroundBelowTheSeaAsTheTilesDo) {
  const auto fill = [&](int left, int top, int side, std::int16_t height) {
    for (int y = top; y < top + side; ++y) {
      for (int x = left; x < left + side; ++x) data.At(x, y) = height;
    }
  };
  // Samples of 20000 count as unknown, so this block has no height of its own and must borrow one
  // from around it. The -5 beside it is a real height and must survive.
  fill(16, 16, 16, 20000);
  fill(32, 16, 16, -5);
  data.At(40, 40) = 2600;
  ASSERT_TRUE(Open(Encode()));
  EXPECT_EQ(Height(20, 20), 2600) << "the highest known pixel of its sixty-four by sixty-four";
  EXPECT_EQ(Height(40, 20), -5);
  EXPECT_EQ(Height(47, 47), 2600) << "the highest pixel of the sixteen by sixteen";
  EXPECT_EQ(Height(48, 47), kFloor + kDetail);

  terrain.ServiceFullReload(TileCentre(0, 0));
  EXPECT_EQ(Height(20, 20), 2600);
  EXPECT_EQ(Height(40, 20), -5);
  EXPECT_EQ(Height(40, 40), 2600);
  EXPECT_EQ(Height(46, 46), kFloor);
}

TEST_F(Jp2, TheOverviewIsNeverBelowTheGroundThatATileGivesAnywhereWithin) {
  // A wall just inside the north and west edges of a block of 16 x 16, whose neighbours a tile interpolates towards
  // it, and voids beside it and on the flat.
  std::ranges::fill(data.Samples, kFloor);
  // Interpolation crosses the borders of blocks: at (31.25, 10) a tile gives 1000 + 0.25 x 2000 =
  // 1500, though the block of columns 16 to 31 and rows 0 to 15 holds nothing above 1000.
  for (int along = 0; along < 2 * kTile; ++along) data.At(32, along) = data.At(along, 32) = 3000;
  for (const auto& [x, y] : {std::pair{31, 20}, {33, 40}, {5, 5}, {40, 31}}) data.At(x, y) = -32768;
  ASSERT_TRUE(Open(Encode()));
  constexpr double kStep = 0.25;  // of a pixel
  std::vector<std::optional<int>> overview;
  for (double y = 0; y < 2 * kTile; y += kStep) {
    for (double x = 0; x < 2 * kTile; x += kStep) overview.push_back(Height(x, y));
  }

  terrain.ServiceFullReload(TileCentre(1, 1));
  int below = 0;
  // Advances in step with the loops below, which must visit the points in the same order as those
  // that filled the list.
  auto coarse = overview.begin();
  for (double y = 0; y < 2 * kTile; y += kStep) {
    for (double x = 0; x < 2 * kTile; x += kStep) {
      const std::optional<int> fine = Height(x, y);
      ASSERT_TRUE(fine && *coarse) << x << ", " << y;
      below += **coarse++ < *fine;
    }
  }
  EXPECT_EQ(below, 0);
}

/// What every block of every level and every overview cell answers, with no tile loaded.
std::vector<int> EveryAnswer(TerrainRaster& raster) {
  std::vector<int> answers;
  const RasterGrid& grid = raster.Grid();
  for (int level = 0; level <= raster.GroundLevels(); ++level) {
    // Steps of 3 share no factor with the 16 cells of an overview block, so the samples fall at
    // varying places within it. The order is fixed, which lets two lists be compared entry by
    // entry.
    for (int row = 0; row < grid.Rows; row += 3) {
      for (int column = 0; column < grid.Columns; column += 3) {
        const GroundBlock block = raster.GetGroundBlock(column, row, level);
        answers.insert(answers.end(), {block.Highest, block.IsFinest, block.Cells.Left, block.Cells.Top,
                                       block.Cells.Right, block.Cells.Bottom});
      }
    }
  }
  for (int y = 0; y < grid.Rows * kCellParts; y += 37 * 16) {
    for (int x = 0; x < grid.Columns * kCellParts; x += 41 * 16) answers.push_back(raster.GetFieldAt(x, y));
  }
  return answers;
}

TEST_F(Jp2, AnOverviewKeptFromAnEarlierStartAnswersAsTheDecodedOneDoes) {
  for (int x = 0; x < 40; ++x) data.At(x + 100, 70) = 20000;
  data.At(200, 30) = -40;
  data.At(3, 250) = 3200;
  const std::string bytes = Encode();
  const std::string path = folder.Write("alps.jp2", bytes);
  const std::string kept = folder.Path("persist/alps.overview");
  const std::vector<int> truth = EveryAnswer(*CreateTerrainRaster(path));
  EXPECT_FALSE(FileExists(kept));

  ASSERT_EQ(EveryAnswer(*CreateTerrainRaster(path, {}, kept)), truth) << "the first time, nothing is kept";
  ASSERT_TRUE(FileExists(kept));
  EXPECT_EQ(EveryAnswer(*CreateTerrainRaster(path, {}, kept)), truth);

  // That it is what answers, rather than found again:
  const OverviewKey key{ComputeCrc32(bytes), bytes.size(), {256, 256}, TerrainTileCache::kOverviewFormat};
  auto overview = ReadKeptOverview(kept, key, 16 * 16);
  ASSERT_TRUE(overview);
  // Entry 3 of the first row covers pixels 48 to 63, whose true crest is 1500. Reading 2222 at
  // pixel 48 shows that the kept file was used.
  overview->at(3) = 2222;
  ASSERT_TRUE(WriteKeptOverview(kept, key, *overview));
  EXPECT_EQ(CreateTerrainRaster(path, {}, kept)->GetFieldAt(3 * 16 * kCellParts, 0), 2222);
}

TEST_F(Jp2, AnOverviewThatCameWithTheFileAnswersOnTheFirstStartAsTheDecodedOneDoes) {
  for (int x = 0; x < 40; ++x) data.At(x + 100, 70) = 20000;
  data.At(200, 30) = -40;
  data.At(3, 250) = 3200;
  const std::string bytes = Encode();
  const std::string overview = EncodeOverviewFile(data, bytes);
  const std::string plain = folder.Write("plain/alps.jp2", bytes);
  const std::vector<int> truth = EveryAnswer(*CreateTerrainRaster(plain));
  ASSERT_TRUE(Jp2TerrainRaster::WriteOverviewFile(plain, folder.Path("plain/alps.overview")));
  EXPECT_EQ(folder.Read("plain/alps.overview"), overview) << "found from the heights as by decoding them";

  // Each call writes the archive anew under the same name, so a path returned earlier leads to the
  // new contents.
  const auto map = [&](const std::string& with) {
    return folder.Write(
               "alps.ovm",
               ZipWriter().Add("terrain.jp2", bytes, ZipWriter::Method::Stored).Add("terrain.overview", with).Bytes()) +
           "/terrain.jp2";
  };
  const std::string path = map(overview);
  const std::string kept = folder.Path("persist/alps.overview");
  EXPECT_EQ(EveryAnswer(*CreateTerrainRaster(path, {}, kept)), truth);
  EXPECT_FALSE(FileExists(kept)) << "nothing had to be found";

  // That it is what answers, rather than found again:
  const OverviewKey key{ComputeCrc32(bytes), bytes.size(), {256, 256}, TerrainTileCache::kOverviewFormat};
  auto edited = ReadKeptOverview(folder.Path("plain/alps.overview"), key, 16 * 16);
  ASSERT_TRUE(edited);
  edited->at(3) = 2222;
  map(EncodeKeptOverview(key, *edited));
  EXPECT_EQ(CreateTerrainRaster(path, {}, kept)->GetFieldAt(3 * 16 * kCellParts, 0), 2222);
}

TEST_F(Jp2, AKeptOrShippedOverviewIsFoundAgainWhenTheFileChangedOrItIsDamaged) {
  const std::string path = folder.Write("alps.jp2", Encode());
  const std::string kept = folder.Path("persist/alps.overview");
  ASSERT_TRUE(CreateTerrainRaster(path, {}, kept));
  const std::string sound = folder.Read("persist/alps.overview");

  const auto damaged = [&](std::size_t at) {
    std::string bytes = sound;
    bytes[at] ^= 0x10;
    return bytes;
  };
  const std::string original = folder.Read("alps.jp2");
  // Changed after the original was written, so the Encode() below yields an intact image whose
  // bytes no longer match the key of the old overview.
  data.At(10, 10) = 4000;
  const struct {
    const char* what;
    std::string terrain;
    std::string kept;
  } cases[] = {
      {"another file", Encode(), sound},
      {"a damaged sample", original, damaged(sound.size() / 2)},
      {"a cut file", original, sound.substr(0, sound.size() - 1)},
  };
  const std::string beside = folder.Path("alps.overview");
  for (const std::string& where : {kept, beside}) {
    for (const auto& [what, terrain_bytes, kept_bytes] : cases) {
      // The round before may have left a fresh overview at the kept path, which could answer in
      // place of the one under test.
      RemoveFile(kept);
      RemoveFile(beside);
      folder.Write("alps.jp2", terrain_bytes);
      ReplaceFile(where, kept_bytes);
      EXPECT_EQ(EveryAnswer(*CreateTerrainRaster(path, {}, kept)), EveryAnswer(*CreateTerrainRaster(path)))
          << what << " in " << where;
    }
  }
}

TEST_F(Jp2, AnOverviewFoundOnItsOwnThreadIsLookedUpBesideItAndKeptOnlyOnceWhole) {
  const std::string path = folder.Write("alps.jp2", Encode());
  const std::string kept = folder.Path("persist/alps.overview");
  {
    Terrain scanned(Terrain::Scanning::OwnThread);
    scanned.SetRaster(CreateTerrainRaster(path, {}, kept, true));
    // Column 100 is a furrow, which only a tile shows; its block's crest is a ridge.
    for (int asked = 0; !scanned.IsTerrainKnown(); ++asked) {
      const std::optional<int> height = scanned.LookupTerrainHeight(Pixel(100, 100));
      if (height) {
        ASSERT_EQ(*height, kFloor + kDetail) << asked;
      }
    }
  }
  EXPECT_TRUE(FileExists(kept));

  // Ended before the scan is done, it keeps nothing, and the next start begins again.
  RemoveFile(kept);
  {
    Terrain ended(Terrain::Scanning::Stepped);
    ended.SetRaster(CreateTerrainRaster(path, {}, kept, true));
    // The image has 8 x 8 = 64 tiles and a step takes one, so ten steps leave the scan unfinished.
    for (int step = 0; step < 10; ++step) ASSERT_TRUE(ended.ScanStep());
  }
  EXPECT_FALSE(FileExists(kept));
  Terrain restarted(Terrain::Scanning::OwnThread);
  restarted.SetRaster(CreateTerrainRaster(path, {}, kept, true));
  restarted.SetRaster(nullptr);
  EXPECT_FALSE(restarted.TerrainLoaded());
}

TEST_F(Jp2, TheOverviewReachesTheEdgesOfAnImageThatSixteenDoesNotDivide) {
  // 263 = 16 x 16 + 7, so the last block and the last tile of a row are only 7 pixels wide, and
  // pixel 262 is the outermost.
  constexpr double kSide = 263.0 / 256;
  data = SampleRaster({8, 47 - kSide, 8 + kSide, 47}, 1.0 / 256, [](GeoPoint) { return kFloor; });
  ASSERT_TRUE(Open(Encode()));
  for (const auto& [x, y] : {std::pair{262, 10}, {10, 262}, {262, 262}, {255, 10}}) {
    EXPECT_EQ(Height(x, y), kFloor) << x << ", " << y;
  }
}

TEST_F(Jp2, TilesBeyondTheFirst1024StayCoarse) {
  ASSERT_TRUE(Open(EncodeJp2(data, {.TileSide = 7})));
  // 1500 at pixel 101 could come from the overview as well. Only 1000 at pixel 102, in the same
  // tile of columns 98 to 104, shows that the tile is loaded.
  const auto shows_detail = [&](int row) {
    terrain.ServiceFullReload(Pixel(101, row));
    return Height(101, row) == kFloor + kDetail && Height(102, row) == kFloor;
  };
  // Tiles of 7 make 37 to a row, counted from 0. Pixel row 192 is in tile row 27, which gives 27 x
  // 37 + 14 = 1013, and pixel row 199 in tile row 28, which gives 28 x 37 + 14 = 1050.
  EXPECT_TRUE(shows_detail(192)) << "tile 1013";
  EXPECT_FALSE(shows_detail(199)) << "tile 1050";
  EXPECT_GE(Height(101, 199), kFloor);
}

TEST_F(Jp2, TheCommentGivesTheBoundsInEitherOrder) {
  const std::string longest = "made for Orvane 12.5 +5.5 48.0 46" + std::string(92, ' ');
  for (const bool boxed : {false, true}) {
    // Asks the file itself and not a terrain raster, which would refuse 7 by 2 degrees on 256 by
    // 256 pixels because such cells are not square.
    const auto file = Jp2File::Open(folder.Write("a.jp2", Encode(longest, boxed)));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Grid().Bounds, (ScreenBounds{5.5, 46, 12.5, 48}));
  }
  for (const std::string& comment : {longest + " ", std::string("8 9 46 47"), std::string("Orvane 8 9 46"),
                                     std::string("Orvane 8 8 46 47"), std::string("Orvane 8 inf 46 47")}) {
    EXPECT_FALSE(Open(Encode(comment))) << comment;
  }
  std::string two_comments = Encode();
  // Goes in ahead of the first tile, while the file's main header still lasts. The length is
  // passed because the segment contains zero bytes.
  EXPECT_FALSE(Open(two_comments.insert(two_comments.find(kStartOfTile), "\xFF\x64\x00\x06\x00\x01hi", 8)));
}

TEST_F(Jp2, TerrainIsRefusedWhenItsBoundsDoNotMakeItsCellsSquare) {
  // The image is 256 cells a side, so its cells are 1/256 degree wide whatever the latitudes say.
  const std::pair<const char*, bool> cases[] = {
      {"Orvane 8 9 46 47", true},  {"Orvane 8 9 46 47.0039", true}, {"Orvane 8 9 45.995 47", false},
      {"Orvane 8 9 46 48", false}, {"Orvane 8 10 46 47", false},
  };
  for (const auto& [comment, square] : cases) {
    EXPECT_EQ(Open(Encode(comment)), square) << comment;
  }
}

TEST_F(Jp2, AFileCutBetweenTilesKeepsThemButOneCutInsideATileIsRefused) {
  const std::string bytes = Encode();
  const std::size_t second_tile = bytes.find(kStartOfTile, bytes.find(kStartOfTile) + 1);
  // One byte short of the first tile's end, then five bytes into the second tile: either way a
  // tile is left incomplete.
  EXPECT_FALSE(Open(bytes.substr(0, second_tile - 1)));
  EXPECT_FALSE(Open(bytes.substr(0, second_tile + 5)));

  ASSERT_TRUE(Open(bytes.substr(0, second_tile)));
  // The view is centred on a tile that was cut off. The reload has to pass over it and leave the
  // first tile answering.
  terrain.ServiceFullReload(TileCentre(1, 0));
  EXPECT_EQ(Height(1, 1), kFloor + kDetail);
  EXPECT_EQ(Height(100, 100), std::nullopt) << "a tile that is missing is not known";
}

TEST_F(Jp2, OnlyALowerCaseExtensionSelectsIt) {
  EXPECT_FALSE(CreateTerrainRaster(folder.Write("alps.JP2", Encode())));
  terrain.SetRaster(CreateTerrainRaster(folder.Write("raw.JP2", EncodeRawGrid(data))));
  EXPECT_TRUE(terrain.IsTerrainInMemory());
  EXPECT_FALSE(terrain.IsJpeg2000());
  EXPECT_TRUE(Open(Encode()) && terrain.IsJpeg2000());
}

TEST_F(Jp2, AbsurdSizesAreRefused) {
  const std::string sound = Encode();
  // The image's width and height begin at byte 8, and the tiles' at byte 24.
  for (const std::size_t offset : {8, 12, 24, 28}) {
    std::string bytes = sound;
    // The image's sizes become huge and the tiles' sizes zero. The count of 4 is needed because a
    // zero would end the string.
    EXPECT_FALSE(Open(bytes.replace(offset, 4, offset < 24 ? "\x7F\xFF\xFF\xFF" : "\0\0\0\0", 4))) << offset;
  }
}

TEST_F(Jp2, SurvivesRandomDamage) {
  data = SampleRaster({8, 46.75, 8.25, 47}, 1.0 / 256, InventedHeight);
  const std::string sound = Encode({}, true);
  std::mt19937 random(7);
  int opened = 0;
  for (int round = 0; round < 150; ++round) {
    std::string bytes = sound;
    // Odd rounds hit the start of the file with its headers, even rounds a byte anywhere. The
    // fixed seed makes a failing round repeatable.
    bytes[random() % (round % 2 ? 260 : bytes.size())] = static_cast<char>(random());
    opened += Open(bytes);
    terrain.ServiceFullReload(TileCentre(0, 0));
    // The image is 64 pixels a side, so the last places, 66 and 69, lie outside it. The heights
    // are thrown away, as the lookups only have to return.
    for (int place = 0; place < 70; place += 3) Height(place, place);
  }
  EXPECT_GT(opened, 0);
  EXPECT_LT(opened, 150);
}

}  // namespace
}  // namespace orvane
