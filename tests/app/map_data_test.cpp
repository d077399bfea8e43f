/*
 * Starts the program on invented map archives, terrain files, forecasts and waypoint files and
 * checks what has been loaded, what the pilot is told and which files are left behind. The MapData
 * fixture holds one TestProgram; a test first puts files and settings in place with Choose or
 * WriteData, then calls Start and reads the result through Geo. Tests with unusable files also
 * advance the clock and read the one dialog that lists them. Restart runs the program again on the
 * same folders, which shows what has been kept.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings_changes.h"
#include "common/zip_writer.h"
#include "maps/archives.h"
#include "platform/files.h"
#include "platform/lock_order.h"
#include "support/dialog_driver.h"
#include "support/test_program.h"

namespace orvane {
namespace {

constexpr GeoPoint kAlps{46.5, 8.5};
constexpr GeoPoint kAndes{-33, -70};
constexpr int kCells = 128;

/// Makes the archive's directory claim another size for the member.
void ClaimSize(std::string& zip, std::string_view member, std::uint32_t size) {
  // Offsets within a ZIP central directory entry, counted from its signature: the uncompressed
  // size, and the name that follows the fixed part of the header.
  constexpr std::size_t kSize = 24, kName = 46;
  for (std::size_t entry = zip.find("PK\1\2"); entry != std::string::npos; entry = zip.find("PK\1\2", entry + 1)) {
    // Only as many characters as the wanted name has are compared, so a longer name that begins
    // with it would match too.
    if (zip.compare(entry + kName, member.size(), member) != 0) continue;
    // The field is little-endian and the shift count is 8 * byte, since the product binds tighter
    // than the shift. A size of 1000, or 0x3E8, is stored as E8 03 00 00.
    for (int byte = 0; byte < 4; ++byte) zip[entry + kSize + byte] = static_cast<char>(size >> 8 * byte);
  }
}

class MapData : public testing::Test {
 protected:
  // Writes the file into the data folder and a profile line that points the setting at the path
  // that WriteData gives back. The inner parentheses make a std::string first; without them the
  // line would try to add two character pointers, which does not compile.
  void Choose(const char* setting, const std::string& name, std::string_view bytes) {
    program.WriteProfile(setting + ("=\"" + program.WriteData(name, bytes)) + "\"");
  }
  Geodata& Geo() { return program->Geodata; }
  /// Whether each layer of the topology is open.
  std::vector<bool> TopologyLayersOpen() {
    // The layers are read under the map drawing lock and only plain flags leave the function, so
    // callers need no lock for the result.
    const ScopedLock drawing(program->Core.Locks.MapDrawingLock());
    std::vector<bool> open;
    for (const TopologyLayer& layer : Geo().Topology.Layers()) open.push_back(layer.IsOpen());
    return open;
  }

  TestProgram program;
};

TEST_F(MapData, StartUpOpensTheArchiveTheForecastAndTheGeoid) {
  Choose("MapFile", "alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  program.WriteData("orvane-rasp.dat", EncodeForecastArchive({{8, 46, 9, 47}, 1.0 / 32, {26}, {"wstar"}}));
  program.Start();

  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAlps);
  const std::vector<bool> open = TopologyLayersOpen();
  // Asserted, not merely expected, because back() on an empty vector is undefined.
  ASSERT_EQ(open.size(), 5u);
  EXPECT_TRUE(open.back());
  EXPECT_TRUE(Geo().Weather.IsAvailable(26));
  EXPECT_EQ(Geo().Geoid.LookupGeoidSeparation({46, 8}), 52);
  // The marks file exists only while the program runs: it is there after Start and gone after
  // Stop.
  EXPECT_TRUE(FileExists(program.DataPath("orvane-marks.shp")));

  program.Stop();
  EXPECT_FALSE(FileExists(program.DataPath("orvane-marks.shp")));
}

TEST_F(MapData, TheGliderStartsAtTheArchivesHomeWithTheGroundInFullDetail) {
  MapContent map = InventMap(kAndes, 1, kCells);
  Choose("MapFile", "andes.ovm", EncodeMapArchive(map));
  program.Start();

  const WaypointList& waypoints = program->Glide.Waypoints.List();
  ASSERT_EQ(waypoints.WaypointCount(), 5);
  EXPECT_NE(waypoints.Details(0).find("Radio 123.500"), std::string::npos);
  SensorData fix = program->Core.Flight.CopySensor();
  EXPECT_EQ(fix.FixPosition, kAndes);

  // The fix is put on the centre of a single cell away from the middle of the 128 by 128 grid. The
  // altitude must equal that cell's own value exactly, so a value taken from a coarser grid would
  // not generally do.
  fix.FixPosition = map.Terrain->Grid.CellCentre(71, 57);
  fix.FixTime += 10;
  program.FeedFix(fix);
  EXPECT_EQ(program->Core.Flight.CopyDerived().TerrainAltitude, map.Terrain->At(71, 57));
}

TEST_F(MapData, ATerrainFileGoesBeforeTheArchiveAndIsRemembered) {
  Choose("MapFile", "alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  Choose("TerrainFile", "andes.dat", EncodeRawGrid(*InventMap(kAndes, 1, kCells).Terrain));
  program.Start();
  // The second start reads the settings as the first run left them, so the Andes centre shows both
  // that the terrain file wins and that its setting was kept.
  program.Restart();
  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAndes);
}

TEST_F(MapData, AnotherMapFileReplacesTerrainAndTopologyAndEndsTheOverlay) {
  Choose("MapFile", "alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  program.Start();
  // Any value but 0 will do here; the change of map has to bring it back to 0.
  Geo().Weather.WeatherOverlayItem = 3;

  MapContent andes = InventMap(kAndes, 1, kCells);
  // An invented map has five layers. Cutting this one to two lets the layer count tell the new
  // topology from the old.
  andes.Layers.resize(2);
  // The new path is saved and the MapFile flag raised between BeginSettingsChange and
  // ApplySettingsChanges, and all of it runs inside the program through Run.
  program.Run([&] {
    BeginSettingsChange(*program);
    program->Core.Settings.MapFile.SavePath(program.WriteData("andes.zip", EncodeMapArchive(andes)));
    program->Core.SettingsChanged.MapFile = true;
    ApplySettingsChanges(*program);
  });
  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAndes);
  EXPECT_EQ(TopologyLayersOpen().size(), 2u);
  EXPECT_EQ(Geo().Weather.WeatherOverlayItem, 0);
}

TEST_F(MapData, DamagedFilesLeaveTheProgramRunningWithoutThem) {
  const std::string terrain = EncodeJp2(*InventMap(kAlps, 1, kCells).Terrain);
  ZipWriter archive;
  archive.Add("topology.tpl", "lakes,50,0,,64,96,240\n");
  // The three parts of the layer are present but filled with 0xFF, so the layer is listed and
  // fails only when it is opened.
  for (const char* name : {"lakes.shp", "lakes.shx", "lakes.dbf"}) archive.Add(name, std::string(200, '\xFF'));
  Choose("MapFile", "alps.ovm", archive.Bytes());
  Choose("TerrainFile", "half.jp2", terrain.substr(0, terrain.size() / 2));
  program.WriteData("orvane-rasp.dat", "PK\x03\x04 and no more");
  program.Start();
  program.Advance(3000);

  EXPECT_TRUE(program->Core.State.IsRunning());
  EXPECT_FALSE(Geo().Terrain.TerrainLoaded());
  // The setting still names the damaged file, with %LOCAL_PATH% in place of the data folder.
  EXPECT_EQ(program->Core.Settings.TerrainFile.Get(), "%LOCAL_PATH%\\\\half.jp2");
  DialogDriver dialog(program.User(), program->Desktop);
  // The whole text is compared, so it also shows that the broken layer and the broken forecast are
  // not listed.
  EXPECT_EQ(dialog.Message(),
            "These files could not be used:\r\n" + program.DataPath("half.jp2") + ": nothing in it could be used\r\n");
  // at(0) throws if the list is empty, so this also requires the failed layer to stay in the list,
  // closed.
  EXPECT_FALSE(TopologyLayersOpen().at(0));
  EXPECT_FALSE(Geo().Weather.IsAvailable(26));
}

TEST_F(MapData, AMemberWhoseSizesLieOrAFileTooBigToReadIsToldOfByName) {
  std::string archive =
      ZipWriter()
          .Add("terrain.jp2", EncodeJp2(*InventMap(kAlps, 1, kCells).Terrain), ZipWriter::Method::Stored)
          .Add("waypoints.ovw", "1,46:30N,008:30E,1500M,AH,Alp\n")
          .Bytes();
  // As a bomb's would: the first holds far more than it claims, the second claims more than any reader takes.
  ClaimSize(archive, "terrain.jp2", 1000);
  ClaimSize(archive, "waypoints.ovw", 3u << 30);
  Choose("MapFile", "alps.ovm", archive);
  const std::string big = program.WriteData("big.dat", "1,46:30N,008:30E,1500M,AH,Alp\n");
  // Truncate is used here to lengthen the file to one byte past the limit, without writing that
  // much data.
  ASSERT_TRUE(File::Open(big, File::Mode::Append)->Truncate(kLargestFileReadWhole + 1));
  program.WriteProfile("AdditionalWPFile=\"" + big + "\"");
  program.Start();
  program.Advance(3000);

  EXPECT_FALSE(Geo().Terrain.TerrainLoaded());
  // Both waypoint files begin with a well-formed line, so a count of 0 shows that neither was read
  // even in part.
  EXPECT_EQ(program->Glide.Waypoints.WaypointCount(), 0);
  const std::string map = program.DataPath("alps.ovm");
  DialogDriver dialog(program.User(), program->Desktop);
  // Members are named by the archive's path, a slash and their own name. The reasons differ: a
  // false size is reported as damage, one beyond the limit as too big.
  EXPECT_EQ(dialog.Message(), "These files could not be used:\r\n" + map + "/terrain.jp2: damaged\r\n" + map +
                                  "/waypoints.ovw: too big\r\n" + big + ": too big\r\n");
}

TEST_F(MapData, TheTerrainsOverviewIsKeptForTheNextStartUnlessItCameWithTheMap) {
  const std::string terrain = EncodeJp2(*InventMap(kAlps, 1, kCells).Terrain);
  Choose("MapFile", "alps.ovm", ZipWriter().Add("terrain.jp2", terrain, ZipWriter::Method::Stored).Bytes());
  program.Start();
  // The kept file's name joins the archive's name and the member's, here alps.ovm and terrain.jp2.
  const std::string kept = program.DataPath("persist/alps.ovm-terrain.jp2.overview");
  EXPECT_TRUE(FileExists(kept));
  program.Restart();
  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAlps);

  // Removed first, so that its absence at the end shows that the last start has not written it
  // again.
  RemoveFile(kept);
  // The same archive name now holds a full map, so the setting needs no change.
  program.WriteData("alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  program.Restart();
  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAlps);
  EXPECT_FALSE(FileExists(kept));
}

TEST_F(MapData, ADeflatedTerrainIsToldOfWithHowToStoreIt) {
  const std::string terrain = EncodeJp2(*InventMap(kAlps, 1, kCells).Terrain);
  // Apart from the compression method this is the archive of the overview test above, so the
  // method alone causes the refusal.
  Choose("MapFile", "alps.ovm", ZipWriter().Add("terrain.jp2", terrain, ZipWriter::Method::Deflated).Bytes());
  program.Start();
  program.Advance(3000);

  EXPECT_FALSE(Geo().Terrain.TerrainLoaded());
  DialogDriver dialog(program.User(), program->Desktop);
  EXPECT_EQ(dialog.Message(), "These files could not be used:\r\n" +
                                  JoinPath(program.DataPath("alps.ovm"), "terrain.jp2") +
                                  ": compressed: store the terrain uncompressed (zip -n .jp2)\r\n");
}

TEST_F(MapData, AMapArchiveCutShortKeepsItsSettingAndIsToldOfAfterTheStart) {
  const std::string archive = EncodeMapArchive(InventMap(kAlps, 1, kCells));
  // A ZIP file keeps its directory at the end, so the first half has none. The message therefore
  // names the archive itself and not a member.
  Choose("MapFile", "alps.ovm", archive.substr(0, archive.size() / 2));
  program.Start();
  program.Advance(3000);

  EXPECT_FALSE(Geo().Terrain.TerrainLoaded());
  EXPECT_EQ(program->Core.Settings.MapFile.Path(), program.DataPath("alps.ovm"));
  DialogDriver dialog(program.User(), program->Desktop);
  EXPECT_EQ(dialog.Message(),
            "These files could not be used:\r\n" + program.DataPath("alps.ovm") + ": not found or not readable\r\n");
}

/// Keeps what the loading marker beside the settings said each time that it was written.
class MarkerRecorder final : public FileLayer {
 public:
  // The path is brought into native form so that it can be compared directly with the one that
  // Renamed receives.
  explicit MarkerRecorder(std::string_view settings) : marker_(NativePath(std::string(settings) + ".loading")) {}
  std::vector<std::string> Written() const {
    const ScopedLock lock(mutex_);
    return written_;
  }

 protected:
  void Renamed(const std::string& /*from*/, const std::string& to) override {
    if (to != marker_) return;
    const ScopedLock lock(mutex_);
    // The content is read inside the hook, before a later write or the removal of the marker can
    // change it. A file that cannot be read is recorded as an empty string.
    written_.push_back(ReadWholeFile(to).value_or(""));
  }

 private:
  const std::string marker_;
  // Mutable, so that the const Written can lock it too.
  mutable PrivateMutex mutex_{"marker recorder"};
  std::vector<std::string> written_ GUARDED_BY(mutex_);
};

TEST_F(MapData, TheArchiveIsNamedByTheLoadingMarkerWhileItsMembersLoad) {
  MarkerRecorder files(program.Home.Path("config/settings"));
  program.UseFiles(files);
  Choose("MapFile", "alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  program.Start();

  const std::string named = "1 MapFile=" + program.DataPath("alps.ovm") + "\n";
  // Other contents may have been recorded as well; one exact match is enough.
  EXPECT_TRUE(std::ranges::any_of(files.Written(), [&](const std::string& marker) { return marker == named; }))
      << "the only file of the site";
  EXPECT_FALSE(FileExists(program.Home.Path("config/settings.loading")));
  // The recorder is a local and dies before the fixture's program does, so the program is stopped
  // while the recorder still exists.
  program.Stop();
}

TEST_F(MapData, AnArchiveThatStoppedTheProgramTwiceWhileItLoadedIsSkippedOnceAndKeepsItsSetting) {
  Choose("MapFile", "alps.ovm", EncodeMapArchive(InventMap(kAlps, 1, kCells)));
  const std::string archive = program.DataPath("alps.ovm");
  // Plays the part of two earlier runs that ended while loading: the leading 2 is the count, where
  // a first attempt writes 1.
  program.Home.Write("config/settings.loading", "2 MapFile=" + archive + "\n");
  program.Start();
  program.Advance(3000);

  EXPECT_FALSE(Geo().Terrain.TerrainLoaded());
  EXPECT_EQ(program->Glide.Waypoints.WaypointCount(), 0);
  EXPECT_TRUE(TopologyLayersOpen().empty());
  EXPECT_EQ(program->Core.Settings.MapFile.Path(), archive);
  DialogDriver dialog(program.User(), program->Desktop);
  EXPECT_EQ(dialog.Message(), "These files could not be used:\r\n" + archive +
                                  ": skipped once, since the program stopped twice while loading it\r\n");
  dialog.Answer("OK");

  // The skip holds for one start. The next one loads the terrain and all five layers from the
  // same, unchanged setting.
  program.Restart();
  EXPECT_EQ(Geo().Terrain.GetTerrainCenter(), kAlps) << "once";
  EXPECT_EQ(TopologyLayersOpen().size(), 5u);
}

}  // namespace
}  // namespace orvane
