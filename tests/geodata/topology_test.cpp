/*
 * Checks topology from its text description through shapefiles and their spatial index to the
 * shapes and markers drawn on a map. The file-level tests encode a hundred ponds, damage or index
 * the bytes and open them again, so a pond's number tells where it lies. The Layers tests pack
 * layers into a map archive, open it, bring the shape cache up to date and then draw, looking at
 * pixels, labels and cache sizes. Cache and layer list are reached under the map drawing lock,
 * which the fixture's helpers take and release for each call.
 */
#include <gtest/gtest.h>

#include <random>

#include "maps/archives.h"
#include "platform/files.h"
#include "support/test_map.h"
#include "util/binary.h"

namespace orvane {
namespace {

constexpr Colour kRed{255, 0, 0};

/// A hundred ponds, a tenth of a degree apart, numbered in rows from 46 N 8 E.
std::vector<ShapeData> Ponds() {
  // The tens digit of the number counts rows northwards and the units digit columns eastwards:
  // pond 72 lies at 46.7 N 8.2 E. The integer division has to come before the factor 0.1.
  std::vector<ShapeData> ponds;
  for (int index = 0; index < 100; ++index) {
    ponds.push_back(
        {{MakeRing({46 + index / 10 * 0.1, 8 + index % 10 * 0.1}, 1000, 24)}, "Pond " + std::to_string(index)});
  }
  return ponds;
}

// Returns the path without an ending, which is how Shapefile::Open and WriteQuadtreeIndex are
// given the three files. Files from an earlier call in the same folder are overwritten.
std::string WritePlain(const TempFolder& folder, const ShapefileBytes& files) {
  folder.Write("ponds.shp", files.Shp);
  folder.Write("ponds.shx", files.Shx);
  folder.Write("ponds.dbf", files.Dbf);
  return folder.Path("ponds");
}

TEST(TopologyDescription, ReadsLayersAndSkipsComments) {
  // Label fields count from 1 in the text and from 0 in the result, so 3 becomes 2, while an empty
  // one means no labels. Words in place of numbers read as 0, colours are clamped to 0 and 255,
  // and a missing part is 0, which turns 999,-4 into red. The colour 64,96,240 is replaced by
  // another; 1,2,3 is kept.
  const auto layers = ParseTopologyDescription(
      "*lakes,50,0,,64,96,240\r\n\r\nlakes,50,0,,64,96,240\r\ntowns,7.5,218,3,1,2,3\nbare\nodd,x,-1,name,999,-4\n");
  const std::vector<LayerDescription> expected = {
      {"lakes", 50, 0, std::nullopt, {85, 160, 255}},
      {"towns", 7.5, 218, 2, {1, 2, 3}},
      {"bare", 0, 0, std::nullopt, kBlack},
      {"odd", 0, 0, 0, kRed},
  };
  EXPECT_EQ(layers, expected);

  std::string many;
  // One line more than the limit of twenty layers; the surplus is dropped.
  for (int line = 0; line < 21; ++line) many += "roads,5,0,,0,0,0\n";
  EXPECT_EQ(ParseTopologyDescription(many).size(), 20u);
}

TEST(ShapeLabel, ASpotHeightIsConvertedAndANameIsNot) {
  constexpr double kFeet = 3.281;
  // A leading sign or star marks a spot height. It is removed, the number is converted, and from a
  // thousand up it is shown in thousands: 1500 * 3.281 is 4921.5, shown as 4.9. 999 stays whole,
  // and a number without a mark is left as a name.
  EXPECT_EQ(FormatShapeLabel("+1500", 1), "1.5");
  EXPECT_EQ(FormatShapeLabel("*1500", kFeet), "4.9");
  EXPECT_EQ(FormatShapeLabel("-999", 1), "999");
  EXPECT_EQ(FormatShapeLabel("1500", kFeet), "1500");
  EXPECT_EQ(FormatShapeLabel("'s-Hertogenbosch", 1), "'s-Hertogenbosch");
}

TEST(Shapefile, FindsTheSameShapesWithAnIndexAndWithoutOne) {
  const TempFolder folder;
  const std::string base = WritePlain(folder, EncodeShapefile(ShapeKind::Polygons, Ponds()));
  // West, south, east, north. Only the ponds at 46.7 and 46.8 N, 8.2 and 8.3 E reach into it.
  const ScreenBounds area{8.15, 46.65, 8.35, 46.85};
  const std::vector<int> expected{72, 73, 82, 83};
  EXPECT_EQ(Shapefile::Open(base)->WhichShapes(area), expected);

  ASSERT_TRUE(WriteQuadtreeIndex(base));
  // The index answers by node, so it may name shapes outside the area but must not miss one
  // inside. More than the exact four proves that it was consulted, fewer than fifty that it
  // narrows the search.
  const std::vector<int> candidates = Shapefile::Open(base)->WhichShapes(area);
  EXPECT_TRUE(std::ranges::includes(candidates, expected));
  EXPECT_GT(candidates.size(), expected.size()) << "the index was not used";
  EXPECT_LT(candidates.size(), 50u);
}

/// An index whose root node covers the world and holds `shapes`, then `depth` nodes nested one in another.
std::string HandMadeIndex(std::initializer_list<std::uint32_t> shapes, int depth) {
  // A node without shapes: a 4-byte offset, four 8-byte bounds, a 4-byte shape count and a 4-byte
  // child count.
  constexpr std::size_t kNodeSize = 44;
  BinaryWriter index;
  index.Bytes("SQT\1\1");
  index.Zeros(3);
  index.U32(100);
  index.U32(depth + 1);
  for (int level = 0; level <= depth; ++level) {
    // The bytes taken up by all nodes beneath this one, which lets a reader skip them. With a
    // depth of 4 the root has 176.
    const std::size_t below = (depth - level) * kNodeSize;
    index.U32(below);
    for (const double bound : {-180.0, -90.0, 180.0, 90.0}) index.F64(bound);
    const std::size_t count = level == 0 ? shapes.size() : 0;
    index.U32(count);
    if (level == 0) {
      for (const std::uint32_t shape : shapes) index.U32(shape);
    }
    index.U32(level < depth ? 1 : 0);
  }
  return index.Data();
}

TEST(Shapefile, ADamagedIndexIsPassedOverForTheShapesOwnBounds) {
  const TempFolder folder;
  const std::string base = WritePlain(folder, EncodeShapefile(ShapeKind::Polygons, Ponds()));
  const ScreenBounds area{8.15, 46.65, 8.35, 46.85};
  const std::vector<int> expected{72, 73, 82, 83};
  ASSERT_TRUE(WriteQuadtreeIndex(base));
  const std::string sound = folder.Read("ponds.qix");

  const std::vector<int> hand_made{3, 7};
  // Ponds 3 and 7 lie outside the area, so getting them back shows that the index alone was asked.
  // The result is sorted and the repeated 7 appears once.
  folder.Write("ponds.qix", HandMadeIndex({7, 3, 7}, 4));
  EXPECT_EQ(Shapefile::Open(base)->WhichShapes(area), hand_made) << "a sound index is taken as it stands";

  const struct {
    std::string Bytes;
    const char* Damage;
  } kDamaged[] = {
      {std::string(sound).replace(52, 4, "\xFF\xFF\xFF\x7F"), "a root that claims two billion shapes"},
      {std::string(sound).replace(0, 3, "XYZ"), "no signature"},
      {sound.substr(0, 60), "cut short"},
      {HandMadeIndex({3, 100}, 0), "a shape beyond the shapefile's last"},
      {HandMadeIndex({3}, 100'000), "nodes nested a hundred thousand deep"},
  };
  for (const auto& [bytes, damage] : kDamaged) {
    folder.Write("ponds.qix", bytes);
    EXPECT_EQ(Shapefile::Open(base)->WhichShapes(area), expected) << damage;
  }
}

TEST(Shapefile, ReadsPartsAndLabels) {
  const TempFolder folder;
  // The byte F4 is an o with circumflex in Latin-1; the label must come out as UTF-8.
  const ShapeData fork{{{{46, 8}, {46.1, 8.1}}, {{46, 8}, {46.2, 8}, {46.3, 8}}}, "Rh\xF4ne"};
  const auto file = Shapefile::Open(WritePlain(folder, EncodeShapefile(ShapeKind::Lines, {fork, fork})));
  const int second[] = {1};

  const TopologyShape shape = file->ReadShapes(second, 0).at(0);
  EXPECT_EQ(shape.Label, "Rhône");
  ASSERT_EQ(shape.PartCount(), 2);
  EXPECT_TRUE(std::ranges::equal(shape.Part(0), fork.Parts[0]));
  EXPECT_TRUE(std::ranges::equal(shape.Part(1), fork.Parts[1]));
  EXPECT_EQ(file->ReadShapes(second, 1).at(0).Label, "2");
  // A field that the attribute table does not have gives an empty label and leaves the shape
  // readable.
  EXPECT_EQ(file->ReadShapes(second, 7).at(0).Label, "");
}

TEST(Shapefile, APointIsNotWrittenAmongPolygons) {
  const TempFolder folder;
  const ShapefileBytes files = EncodeShapefile(ShapeKind::Polygons, Ponds());
  EXPECT_FALSE(AppendShapefilePoint(WritePlain(folder, files), {46, 8}));
  EXPECT_EQ(folder.Read("ponds.shp"), files.Shp);
}

TEST(Shapefile, DamageCostsTheLayerOrTheShapeAndNothingMore) {
  const TempFolder folder;
  const ShapefileBytes sound = EncodeShapefile(ShapeKind::Polygons, Ponds());
  // Writes the sound files with one of them altered and returns how many polygons can still be
  // read, or -1 if the layer does not open. Empty bytes cut the file off at the offset; others
  // overwrite what is there.
  const auto sound_shapes = [&](std::string ShapefileBytes::*part, std::size_t offset, std::string_view bytes) {
    ShapefileBytes files = sound;
    (files.*part).replace(offset, bytes.empty() ? std::string::npos : bytes.size(), bytes);
    const auto file = Shapefile::Open(WritePlain(folder, files));
    if (!file) return -1;
    const auto shapes = file->ReadShapes(file->WhichShapes({-180, -90, 180, 90}), 0);
    return static_cast<int>(std::ranges::count(shapes, ShapeKind::Polygons, &TopologyShape::Kind));
  };
  // Reads the same from either end, so it is equally huge in the big-endian and the little-endian
  // fields that a shapefile mixes.
  constexpr std::string_view kHuge = "\x3F\xFF\xFF\x3F";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shp, 99, ""), -1) << "short header";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shx, 3, "x"), -1) << "signature";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shx, 24, kHuge), -1) << "record count";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Dbf, 0, ""), -1) << "no attributes";
  // The index file has a 100-byte header and then an offset and a size of 4 bytes each for every
  // record, so these two hit the first pond alone.
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shx, 100, kHuge), 99) << "record offset";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shx, 104, kHuge), 99) << "record size";
  // Past the 100-byte file header come 8 bytes of record header, 4 of shape type, 32 of bounds and
  // 4 of part count; the first pond's point count follows.
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shp, 148, kHuge), 99) << "point count";
  EXPECT_EQ(sound_shapes(&ShapefileBytes::Shp, sound.Shp.size() - 1, ""), 99) << "cut short";

  std::mt19937 random(7);
  // Single random bytes in the headers and first records. A changed byte may do no harm, so the
  // count is only bounded from above; the point is that reading ends normally. The fixed seed
  // repeats the same damage on each run.
  for (int round = 0; round < 100; ++round) {
    for (const auto part : {&ShapefileBytes::Shp, &ShapefileBytes::Shx, &ShapefileBytes::Dbf}) {
      EXPECT_LE(sound_shapes(part, random() % 170, std::string(1, static_cast<char>(random()))), 100);
    }
  }
}

TEST(Shapefile, AMemberOfAnArchiveWhoseBytesWereDamagedCostsTheLayer) {
  const TempFolder folder;
  const ShapefileBytes files = EncodeShapefile(ShapeKind::Polygons, Ponds());
  const std::string zip =
      ZipWriter().Add("ponds.shp", files.Shp).Add("ponds.shx", files.Shx).Add("ponds.dbf", files.Dbf).Bytes();
  // Flips one bit in the named member. An empty name leaves the archive whole, which shows that it
  // opens when nothing is wrong.
  const auto opens = [&](std::string_view damaged_member) {
    std::string bytes = zip;
    // The first mention of a name is its member's header, which its data follows.
    if (!damaged_member.empty()) bytes[bytes.find(damaged_member) + damaged_member.size() + 10] ^= 0x01;
    folder.Write("map.ovm", bytes);
    return Shapefile::Open(folder.Path("map.ovm/ponds")) != nullptr;
  };
  EXPECT_TRUE(opens(""));
  for (const char* member : {"ponds.shp", "ponds.shx", "ponds.dbf"}) EXPECT_FALSE(opens(member)) << member;
}

class Layers : public testing::Test, protected TestMap {
 protected:
  void Open(const std::vector<MapLayer>& layers) {
    Settings.DrawTopology = true;
    Settings.MapFile.SavePath(WriteData("map.ovm", EncodeMapArchive({.Layers = layers})));
    topology.OpenTopology();
    topology.OpenMarks();
  }

  // Holds a value when the area to cache was chosen anew. A layer can be loaded or emptied without
  // that, so tests that care about the shapes look at Cached as well.
  std::optional<ScreenBounds> Update(bool force = false) {
    const ScopedLock drawing(Locks.MapDrawingLock());
    return topology.UpdateTopologyBounds(Projection(), Scale, force, [&] { return time_available; });
  }

  void DrawLayers(bool with_labels = true) {
    // Has to come first, as it fills the cache that is drawn. Its lock is released on return,
    // before the drawing below takes it again.
    Update();
    Draw([&](const MapSurface& map) {
      const ScopedLock drawing(Locks.MapDrawingLock());
      topology.DrawTopology(map, with_labels ? &LabelFont : nullptr);
      topology.DrawMarkerLayer(map);
    });
  }

  std::size_t Cached(int layer) {
    const ScopedLock drawing(Locks.MapDrawingLock());
    return topology.Layers().at(layer).CachedShapes().size();
  }
  std::size_t LayerCount() {
    const ScopedLock drawing(Locks.MapDrawingLock());
    return topology.Layers().size();
  }

  Topology& topology = Geo.Topology;
  bool time_available = true;
};

TEST_F(Layers, PointsLinesAndPolygonsAreDrawnWithinTheMapArea) {
  const GeoPoint town{46.47, 8.45};
  const GeoPoint station{46.47, 8.55};
  Open({{{"ponds", 10, 0, 0, kRed}, ShapeKind::Polygons, Ponds()},
        {{"road", 10, 0, std::nullopt, kBlack}, ShapeKind::Lines, {{{{{40, 8.5}, {46.45, 8.5}}}, "A1"}}},
        {{"towns", 10, 218, 0, kWhite}, ShapeKind::Points, {{{{town}}, "Town"}, {{{station}}, "RAILWAY STATION"}}}});
  Area = {20, 20, 300, 220};
  DrawLayers();

  EXPECT_EQ(ColourAt(Centre), kRed);
  EXPECT_EQ(ColourAt({46.445, 8.5}), kBlack);
  EXPECT_EQ(ColourAt(town), kWhite);
  EXPECT_EQ(ColourAt(station), kUntouched);
  // Untouched pixels outside the area must number 76,800 - 56,000, so nothing was painted beyond
  // its edges.
  EXPECT_EQ(Picture.Count(kUntouched) - Picture.Count(kUntouched, Area), 320 * 240 - 280 * 200);
  ASSERT_FALSE(Labels.empty());
  EXPECT_EQ(Labels.back(), Rect::At(PixelOf(town) + Point{2, 2}, LabelFont.Measure("Town")));

  DrawLayers(false);
  EXPECT_TRUE(Labels.empty());
}

TEST_F(Layers, PolygonsAreThinnedAsTheScaleNearsTheThreshold) {
  // Of a ring's twelve corners, number n sticks out as a spike in the direction of n o'clock.
  const auto keeps_spike = [&](int corner, double threshold) {
    std::vector<GeoPoint> ring = MakeRing(Centre, 3000, 12);
    ring[corner] = ProjectPositionOnSphere(Centre, corner * 30, 7000);
    Open({{{"star", threshold, 0, std::nullopt, kRed}, ShapeKind::Polygons, {{{ring}}}}});
    DrawLayers();
    // The ring's radius is 3000 metres and the spike's tip is at 7000, so the ground at 4500 is
    // red only if that corner was kept.
    return ColourAt(ProjectPositionOnSphere(Centre, corner * 30, 4500)) == kRed;
  };
  // At 8 each corner is kept, at 7 every second, at 3.5 every third and at 2 every fourth. Just
  // below that none of the four spikes shows.
  const std::pair<double, std::string> cases[] = {{8, "1234"}, {7, "24"}, {3.5, "3"}, {2, "4"}, {1.99, ""}};
  for (const auto& [threshold, spikes] : cases) {
    std::string kept;
    for (int corner = 1; corner <= 4; ++corner) kept += keeps_spike(corner, threshold) ? std::to_string(corner) : "";
    EXPECT_EQ(kept, spikes) << threshold;
  }
}

TEST_F(Layers, AVeryLongOutlineIsDrawnToItsEnd) {
  Open({{{"lake", 100, 0, std::nullopt, kRed}, ShapeKind::Polygons, {{{MakeRing(Centre, 5000, 20'000)}}}}});
  DrawLayers();
  // Bearing 300 is five sixths of the way round, near corner 16,667, so an outline cut short would
  // leave this spot unpainted.
  EXPECT_EQ(ColourAt(ProjectPositionOnSphere(Centre, 300, 4000)), kRed);
}

TEST_F(Layers, TheCacheIsRebuiltOnlyWhenTheViewLeavesItOrZoomsFar) {
  Open({{{"ponds", 30, 0, 0, kRed}, ShapeKind::Polygons, Ponds()}});
  ASSERT_TRUE(Update());
  EXPECT_EQ(Cached(0), 15u);

  // A small move and a turn stay within the cached area, so only force brings a rebuild.
  Centre.Longitude += 0.03;
  DisplayAngle = 50;
  EXPECT_FALSE(Update());
  EXPECT_TRUE(Update(true));

  // At the corner of the field there are ponds only to the north and east, hence fewer than
  // before.
  Centre = {46, 8};
  EXPECT_TRUE(Update());
  EXPECT_EQ(Cached(0), 6u);
  Scale = 30;
  EXPECT_TRUE(Update());
  EXPECT_EQ(Cached(0), 100u);
  // Past the threshold the layer gives up its shapes. Back at 20 it loads all hundred again, yet
  // the area chosen at scale 30 still serves, so no new bounds are returned.
  Scale = 31;
  EXPECT_FALSE(Update());
  EXPECT_EQ(Cached(0), 0u);
  Scale = 20;
  EXPECT_FALSE(Update());
  EXPECT_EQ(Cached(0), 100u);
  // Zooming in this far makes the cached area much too large and a new one is chosen. The second
  // call shows that it then settles.
  Scale = 0.05;
  EXPECT_TRUE(Update());
  EXPECT_FALSE(Update());
}

TEST_F(Layers, WhenTimeIsShortOneLayerIsRebuiltInEachFrame) {
  Open({{{"a", 30}, ShapeKind::Polygons, Ponds()}, {{"b", 30}, ShapeKind::Polygons, Ponds()}});
  // Even with no time left a frame loads one layer, or the cache would never fill. The next frame
  // goes on with the layer still waiting.
  time_available = false;
  Update();
  EXPECT_GT(Cached(0), 0u);
  EXPECT_EQ(Cached(1), 0u);
  Update();
  EXPECT_EQ(Cached(1), Cached(0));
}

TEST_F(Layers, ADescriptionOfItsOwnGoesBeforeTheArchiveAndAMissingLayerHoldsUpNoOther) {
  Open({{{"ponds", 30, 0, 0, kBlack}, ShapeKind::Polygons, Ponds()}});
  WritePlain(Home, EncodeShapefile(ShapeKind::Polygons, Ponds()));
  // The missing layer comes first and time is short, so if it used up the frame's one rebuild the
  // ponds would not be drawn. Red is this description's colour, black the archive's.
  const std::string description = Home.Write("own.tpl", "missing,30,0,,0,0,0\nponds,30,0,,255,0,0\n");
  Settings.TopologyFile.SavePath(description);
  topology.OpenTopology();
  time_available = false;
  DrawLayers();
  EXPECT_EQ(ColourAt(Centre), kRed);
  EXPECT_EQ(Settings.TopologyFile.Path(), description);

  RemoveFile(description);
  topology.OpenTopology();
  // With its own description gone the map shows no layers; it does not turn to the archive's.
  EXPECT_EQ(LayerCount(), 0u);
  EXPECT_EQ(Settings.TopologyFile.Path(), description) << "kept for when it is back";
}

TEST_F(Layers, MarkersShowUpToScale30UntilResetAndTheirLogStays) {
  const GeoPoint second{46.52, 8.45};
  Open({});
  topology.DropMarker(Centre);
  topology.DropMarker(second);
  DrawLayers();
  EXPECT_NE(ColourAt(Centre), kUntouched);
  EXPECT_NE(ColourAt(second), kUntouched);
  // Both markers are in the file while it is still in use, in the order in which they were
  // dropped.
  EXPECT_EQ(ReadData("orvane-marks.shp"), EncodeShapefile(ShapeKind::Points, {{{{Centre}}}, {{{second}}}}).Shp);
  EXPECT_EQ(Speaker.TakePlayed(), std::vector<std::string>(2, "IDR_WAV_CLEAR"));

  Scale = 31;
  DrawLayers();
  EXPECT_TRUE(IsBlank());
  Scale = 30;
  DrawLayers();
  EXPECT_FALSE(IsBlank());

  // The request is only a flag here; the markers vanish with the next drawing. Closing leaves no
  // shapefile behind, but the text log keeps both positions.
  topology.MarkerResetRequested = true;
  DrawLayers();
  EXPECT_TRUE(IsBlank());
  topology.CloseTopology();
  EXPECT_FALSE(FileExists(Folder.GetDataPath("orvane-marks.shp")));
  EXPECT_EQ(ReadData("orvane-marks.txt"), "Lon:8.500000 Lat:46.500000\r\r\nLon:8.450000 Lat:46.520000\r\r\n");
}

TEST_F(Layers, AMarkerDroppedWhileAResetWaitsOutlivesIt) {
  const GeoPoint later{46.52, 8.45};
  Open({});
  topology.DropMarker(Centre);
  // The reset covers the markers present when it was requested, even though it is carried out only
  // at the next drawing, after the second drop.
  topology.MarkerResetRequested = true;
  topology.DropMarker(later);
  DrawLayers();
  EXPECT_EQ(ColourAt(Centre), kUntouched);
  EXPECT_NE(ColourAt(later), kUntouched);
}

}  // namespace
}  // namespace orvane
