/*
 * Makes the valid inputs that mutation starts from. Some are written out by hand to cover variants
 * of a format, and others come from encoders fed with one invented map, or from a fixture that
 * saves its own state. WriteSite takes the first entry of several lists to build one site, so
 * these entries have to fit together around kSiteCentre. No list and no entry may be empty,
 * because the test divides by the size of the list and asserts that the bytes are there.
 */
#include "fuzz/seeds.h"

#include <fmt/core.h>

#include "glide/task/task_file.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/volkslogger/database.h"
#include "instruments/volkslogger/g_records.h"
#include "maps/archives.h"
#include "platform/resources.h"
#include "support/scripted_flight.h"
#include "support/test_glide.h"

namespace orvane {
namespace {

// The waypoint, airfield, terrain, task and archive seeds each call this anew. They agree with one
// another only as long as InventMap gives the same map for the same arguments.
MapContent SiteMap() { return InventMap(kSiteCentre, 0.2, 16); }

/// Checksums are added to these as they are fed.
constexpr std::string_view kSentences[] = {
    "$GPRMC,100001,A,4630.00,N,00830.00,E,060.5,054.7,210624,020.3,E\n"
    "$GPGGA,100001,4630.00,N,00830.00,E,1,8,1.0,2500.0,M,48.0,M,,\n"
    "$PGRMZ,8000,f,2\n"
    "$PFLAU,1,1,2,1,2,30,2,-50,500\n"
    "$PFLAA,2,300,400,-50,2,DD8F12,180,-4.5,30,-1.4,8\n"
    "$GPRMC,100002,A,4630.01,N,00830.02,E,060.5,064.7,210624,020.3,E\n"
    "$GPGLL,4630.02,N,00830.04,E,100003,A\n"
    "$PTAS1,204,200,6562,60\n"
    "$GPRMZ,1000,f\n",

    "$GPGGA,100004,4630.03,N,00830.06,E,1,8,1.0,2501.0,M,,M,,\n"
    "!w,270,055,0,0,3000,1013,3000,240,200,200,020,040,090\n"
    "$GPWIN,01900,01900,12345\n"
    "$LXWP0,Y,108,1234,1.5\n"
    "$LXWP2,1.5\n"
    "$PBB50,042,-01.1,2.0,100,0,1.0,1,20\n"
    "$PGCS,1,0EC0,0100,0FA4,02\n"
    "$PZAN1,2000\n"
    "$PZAN2,30,9850\n"
    "$GPRMC,100005,A,4630.04,N,00830.08,E,060.5,074.7,210624,,\n",

    "$PDSWC,15,80200020,1,124\n"
    "$PDTSM,1000,Low battery\n"
    "$PDVDS,120,160,0,0,-15\n"
    "$PDVDV,25,700,1100,500\n"
    "$PDVGP,-82,328,-597,-7,270,357,0\n"
    "$PDVMC,13,333,1,457,10132\n"
    "$PDVMS,2,0,30000,1,64\n"
    "$PDVSC,A,ToneClimbComparisonType,3\n"
    "$PDVSD,Gear up\n"
    "$PDVVT,2885,45\n"
    "$GPRMC,100006,A,4630.05,N,00830.10,E,060.5,084.7,210624,,\n",
};

// With waypoints, the file carries the position and name of each point. Without them it holds bare
// indices, which mean something only beside a waypoint list that is already loaded. The radius and
// the length are filled in either way, so `areas` changes nothing but the flag.
std::string EncodeTask(bool areas, bool with_waypoints) {
  TaskFile file{
      .Rules = {1000, GateType::Cylinder, 2000, GateType::Line, SectorType::Cylinder, 500, AdvanceMode::Auto}};
  const std::vector<MapWaypoint> waypoints = SiteMap().Waypoints;
  // The optional has to be filled before the loop writes through it.
  if (with_waypoints) file.Waypoints.emplace();
  for (int point = 0; point < 4; ++point) {
    file.Definition.TaskPoints[point].Index = point;
    file.Definition.TaskPoints[point].AatCircleRadius = 2000;
    if (!with_waypoints) continue;
    file.Waypoints->OfTaskPoints[point] = {.Position = waypoints[point].Position, .Name = waypoints[point].Name};
  }
  file.Definition.AatEnabled = areas;
  file.Definition.AatTaskLength = 120;
  return EncodeTaskFile(file);
}

}  // namespace

Seeds SerialSeeds() {
  Seeds seeds;
  for (std::size_t driver = 0; driver < DriverTable().size(); ++driver) {
    // A string of one char, the driver's index, which ChosenDriver turns back into the same row.
    // Driver 0 gives a zero byte, which counts as part of the string because the length is passed.
    seeds.emplace_back(1, static_cast<char>(driver));
    // Every driver gets all the sentences, including those meant for others.
    for (const std::string_view sentences : kSentences) seeds.back() += sentences;
  }
  return seeds;
}

Seeds IgcSeeds() {
  std::string igc = "AXXX001\r\nHFDTE210624\r\nLPLTevent=StatusMessage Hello\r\n";
  for (int fix = 0; fix < 10; ++fix) {
    // Fix 3 gives B1000124630150N00830081EA0200302003: 12 seconds past ten, with 150 and 081 as
    // the thousandths of the minutes. The square makes the track bend. Fields have fixed widths,
    // and an eleventh step would make 9 * 121 = 1089, one digit too many.
    igc +=
        fmt::format("B1000{:02}4630{:03}N00830{:03}EA02{:03}02{:03}\r\n", fix * 4, fix * 50, fix * fix * 9, fix, fix);
  }
  return {igc};
}

Seeds AirspaceSeeds() {
  // The blocks differ in more than shape: coordinates come with seconds or with decimal minutes,
  // and heights as SFC, FL, feet, metres and UNL, so that mutation starts near each variant.
  return {
      "* One of each shape\n"
      "AC R\nAN Circle\nAL SFC\nAH FL95\nV X=46:30:00 N 008:30:00 E\nDC 2.5\n"
      "AC D\nAN Polygon\nAL 1000ft AGL\nAH 12000ft MSL\n"
      "DP 46:29:00 N 008:29:00 E\nDP 46:32.5 N 008:29:00 E\nDP 46:31:00 N 008:33:00 E\n"
      "AC CTR\nAN Arcs\nAL 500 m\nAH UNL\nV D=-\nV X=46:31:00 N 008:31:00 E\nDA 1.5,10,200\n"
      "V D=+\nDB 46:32:00 N 008:31:00 E, 46:30:00 N 008:31:00 E\n"};
}

Seeds WaypointSeeds() {
  // The second entry is written by hand for its irregular lines: a comment, an empty height, extra
  // fields at the end, and both styles of coordinate.
  return {EncodeWaypointFile(SiteMap().Waypoints),
          "* Comment\r\n1,46:30:10N,008:30:20E,1500F,ATH,Home,123.5*Z2\r\n"
          "2,46:31.500N,008:31.250E,,TL,No height,\r\n"};
}

Seeds AirfieldSeeds() { return {EncodeAirfieldFile(SiteMap().Waypoints)}; }

Seeds PolarSeeds() { return {"* Mass, water, and three points\r\n330, 180, 100, -0.67, 155, -1.45, 185, -2.5\r\n"}; }

Seeds TaskSeeds() { return {EncodeTask(true, true), EncodeTask(false, true), EncodeTask(true, false)}; }

Seeds PersistSeeds() {
  TestGlide computer;
  // The flight takes off, circles and glides, so that there are results worth saving.
  computer.Fly(ScriptedFlight(kSiteCentre, 2000).TakeOff(0, 2100).Circle(60, 25, 2).Straight(60, 90, 30).Fixes());
  computer.Glide.Persist.SaveCalculationsPersist(computer.Derived());
  return {computer.ReadData(PersistFile::kFileName)};
}

Seeds ProfileSeeds() {
  TestCore core;
  core.Profiles.LoadProfile(core.WriteData("site.prf", kSiteProfile));
  // Saving each number setting adds its key to the profile even where kSiteProfile does not name
  // it, which gives mutation many more values to damage. The load comes first, so that the site's
  // own values are the ones saved.
  for (const NumberSetting* setting : core.Settings.Numbers()) setting->Save();
  core.Profiles.SaveProfile(core.Folder.GetDataPath("all.prf"));
  return {core.ReadData("all.prf")};
}

Seeds LanguageSeeds() {
  // One line holds a Latin-1 byte and another a UTF-8 pair, so both encodings occur in one file.
  // The literal is split after \xdf because the "e" that follows is a hex digit and would be read
  // as part of the escape.
  return {
      "# Deutsch\r\nTakeoff=Abgehoben\r\nClose=Schlie\xdf"
      "en\r\nAutoZoom ON=Zoom\\r\\nan %s\r\nMenu=Men\xc3\xbc\r\n"};
}

Seeds StatusSeeds() { return {"key=Takeoff\r\nsound=IDR_FAIL\r\ndelay=1500\r\n\r\nkey=DEFAULT\r\nhide=yes\r\n\r\n"}; }

Seeds InputEventSeeds() {
  // The first record belongs to two modes and ends its lines with CR LF, while the others use LF
  // alone.
  const std::string records =
      "mode=Nav1 mine\r\ntype=key\r\ndata=z\r\nevent=Beep One\\nTwo\r\nevent=Mode mine\r\n"
      "label=My\\nkey $(WaypointNext)\r\nlocation=2\r\n\r\n"
      "mode=default\ntype=key\ndata=F2\nevent=Mode Nav1\nlabel=!No\nlocation=3\n\n"
      "mode=default\ntype=gce\ndata=TAKEOFF\nevent=Beep 2\n\n"
      "mode=default\ntype=ne\ndata=UP_IN_GEAR_EXTENDED\nevent=Beep 3\n\n";
  return {records, "#CLEAR\n" + records};
}

Seeds ChecklistSeeds() {
  return {"Untitled\r\n[Before take-off]\r\nControls\r\nBallast\r\n\r\n[Landing]\r\nWheel\r\n"};
}

Seeds FlarmNameSeeds() { return {"DD8F12=WUS\r\ndda85c=A long name\r\n"}; }

Seeds LayoutSeeds() {
  constexpr std::size_t kLongest = 4000;
  Seeds seeds;
  for (const Resource& resource : AllResources()) {
    // The limit keeps the seeds small, so that one damaged place is a larger share of the input.
    // At least one layout has to pass it.
    if (resource.Name.ends_with(".xml") && resource.Bytes.size() < kLongest) seeds.emplace_back(resource.Bytes);
  }
  return seeds;
}

Seeds RawTerrainSeeds() { return {EncodeRawGrid(*SiteMap().Terrain)}; }

Seeds Jp2TerrainSeeds() {
  // A copy, because the map is a temporary that is gone after this statement.
  const RasterData terrain = *SiteMap().Terrain;
  return {EncodeJp2(terrain), EncodeJp2(terrain, {.TileSide = 8, .Boxed = false})};
}

Seeds TopologySeeds() {
  const std::vector<GeoPoint> ring = MakeRing(kSiteCentre, 3000, 6);
  const std::pair<ShapeKind, std::vector<ShapeData>> layers[] = {
      {ShapeKind::Polygons, {{{ring, MakeRing(kSiteCentre, 1000, 4)}, "Lake"}, {{MakeRing(ring[0], 500, 3)}, "Pond"}}},
      {ShapeKind::Lines, {{{ring}, "Road"}}},
      {ShapeKind::Points, {{{{ring[0]}}, "Town"}, {{{ring[1]}}, "1234.5"}}},
  };
  Seeds seeds;
  for (const auto& [kind, shapes] : layers) {
    // A new folder for each layer, so that no file of the previous one is left when the index is
    // built.
    const TempFolder folder;
    const ShapefileBytes files = EncodeShapefile(kind, shapes);
    folder.Write("layer.shp", files.Shp);
    folder.Write("layer.shx", files.Shx);
    // The index is built from the files on disk, so they have to be written first.
    WriteQuadtreeIndex(folder.Path("layer"));

    std::string seed = "layer,100,218,1,64,96,240\r\n";
    // The order has to follow kTopologyFiles, because the reader gives out names by position.
    for (const std::string& file : {files.Shp, files.Shx, files.Dbf}) seed.append(kFileSeparator).append(file);
    // The first push copies the seed before the index is appended, so each layer gives two seeds,
    // one without layer.qix and one with it.
    seeds.push_back(seed);
    seeds.push_back(seed.append(kFileSeparator).append(folder.Read("layer.qix")));
  }
  return seeds;
}

Seeds MapArchiveSeeds() {
  MapContent map = SiteMap();
  // One layer is enough and keeps the archive small.
  map.Layers.resize(1);
  // Stored leaves the files uncompressed, so that damage falls on their own bytes.
  return {EncodeMapArchive(map, ZipWriter::Method::Stored), EncodeMapArchive(map)};
}

Seeds VolksloggerSeeds() {
  using namespace std::string_literals;
  // The s suffix covers the whole joined literal and keeps its length. As a plain C string, the
  // log would end at the zero byte after PAUL.
  const std::string log =
      "\x41"                                                        // the format
      "\x20\x07\x50\x03\xE8\x21\x33"                                // the serial number
      "\x20\x08\x01PAUL\0"                                          // the pilot
      "\x20\x13\x21START \x01\x2B\x1F\x10\x07\x8D\x98\x10\x21\x00"  // the start point
      "\xA0\x00\x00\xA8\xCA\x24\x06\x21"                            // the time
      "\x9D\x13\x01\x2B\x1F\x10\x07\x8D\x98\x03\xC8\x32"            // a full fix
      "\xFD\x13\x04\x00\x10\x20\x03\xC8\x32"s +                     // a step from it
      std::string(41, '\x60');                                      // the security record
  return {log, WriteGRecords(log), EncodeVolksloggerDatabase({})};
}

}  // namespace orvane
