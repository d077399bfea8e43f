/*
 * Hands damaged bytes to the program's parsers, with one function for each kind of input, and then
 * puts the result to use, since a bad value may do harm only after the load has accepted it. Most
 * functions build a small fixture, store the bytes in its data folder, load them, and then fly,
 * draw or look something up. The table at the end joins each function to its seeds and, for some,
 * to a slower run of the whole program. Fixtures are local to each call, so what one input loads
 * into them does not carry over to the next.
 */
#include "fuzz/readers.h"

#include <algorithm>

#include "dialogs/common/checklist_file.h"
#include "fuzz/whole_program.h"
#include "glide/polar/gliders.h"
#include "glide/polar/measured_polar.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/replay/replay_track.h"
#include "instruments/volkslogger/binary_log.h"
#include "instruments/volkslogger/database.h"
#include "instruments/volkslogger/g_records.h"
#include "instruments/volkslogger/igc_conversion.h"
#include "support/test_instruments.h"
#include "support/test_map.h"
#include "support/test_ui.h"
#include "ui/dialog/form_builder.h"
#include "ui/xml/xml_parser.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

// Writes the file first and then points the setting at its path. This has to come before the load,
// because the loaders find their file through the setting.
void Store(const TestCore& core, const FileSetting& setting, std::string_view name, std::string_view bytes) {
  setting.SavePath(core.WriteData(name, bytes));
}

// Runs whatever was loaded before through the flight calculations, so it belongs after the load.
void TakeOffAndCircle(TestGlide& computer) {
  computer.Fly(ScriptedFlight(kSiteCentre, 2500).TakeOff(45, 2545).Circle(5, 25, 2).Fixes());
}

// Places four waypoints to the north, east, south and west of the centre and makes them the task.
// The indices 0 to 3 mean these four only if the fixture holds no waypoints yet.
void LayOutTask(TestGlide& computer) {
  for (const double bearing : {0, 90, 180, 270}) {
    computer.AddWaypoint("Place", ProjectPositionOnSphere(kSiteCentre, bearing, 5000), 500, kAirportFlag);
  }
  computer.SetTask({0, 1, 2, 3});
}

// The remainder turns every byte value into a valid row: with ten drivers, byte 23 picks row 3.
// The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
// pick another row. Empty input takes row 0.
std::string_view ChosenDriver(std::string_view bytes) {
  return GetDriverName(bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]) % DriverTable().size());
}

/// Mutation would hardly ever hit on the right checksum, so a line that has none is given it.
std::vector<std::string> SerialLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // The first byte has already chosen the driver and is no part of the text. The test for empty
  // input is needed because substr(1) throws on an empty view.
  for (const std::string_view line : TokenizeString(bytes.substr(bytes.empty() ? 0 : 1), "\n")) {
    // A line with a star goes on as it is, so a wrong checksum reaches the driver too.
    lines.push_back(line.find('*') == line.npos ? WithChecksum(line) : std::string(line) + "\n");
  }
  return lines;
}

void ReadSerial(std::string_view bytes) {
  TestInstruments computer(ChosenDriver(bytes));
  LayOutTask(computer);
  TakeOffAndCircle(computer);
  // A calculation follows each line, so that its values are used before the next line can
  // overwrite them.
  for (const std::string& line : SerialLines(bytes)) {
    computer.Instruments.Ports[0].Receive(line);
    computer.Fly(computer.Sensor());
  }
}

// Joins the lines into one stream again, which FlyProgramWithSerial then cuts by byte count, so a
// sentence may arrive in two parts.
void ReadSerialInProgram(std::string_view bytes) {
  std::string stream;
  for (const std::string& line : SerialLines(bytes)) stream += line;
  FlyProgramWithSerial(ChosenDriver(bytes), stream);
}

void ReadIgc(std::string_view bytes) {
  TestInstruments computer;
  LayOutTask(computer);
  FlightReplay& replay = computer.Instruments.Replay;
  replay.SetReplayFileName(computer.WriteData("flight.igc", bytes));
  replay.StartReplay();
  // The clock has to move before each step, or the replay would find no time passed. The limit of
  // 30 bounds the work for a file with long gaps, and the flag ends the loop early, or at once if
  // the replay never started.
  for (int step = 0; step < 30 && computer.State.IsReplayRunning; ++step) {
    computer.Time.Advance(1000);
    replay.StepReplay();
    computer.Fly(computer.Sensor());
  }
}

void ReadAirspace(std::string_view bytes) {
  TestGlide computer;
  computer.Settings.AirspaceWarn = true;
  Store(computer, computer.Settings.AirspaceFile, "airspace.txt", bytes);
  computer.Glide.AirspaceFiles.LoadAirspaceFiles(computer.Pilot, computer.Pilot);
  TakeOffAndCircle(computer);
}

void ReadWaypoints(std::string_view bytes) {
  TestGlide computer;
  WaypointFiles& files = computer.Glide.WaypointFiles;
  Store(computer, computer.Settings.WPFile, "waypoints.dat", bytes);
  files.ReadWayPoints();
  files.SetHome(computer.Flight, true);
  // The task goes out to waypoint 1 and back to 0, so it needs two waypoints that survived the
  // load.
  if (computer.Glide.Waypoints.WaypointCount() > 1) computer.SetTask({0, 1, 0});
  TakeOffAndCircle(computer);
  // Writing the files back sends the loaded names and numbers through the encoder as well.
  files.WriteWaypointFiles();
}

void ReadAirfields(std::string_view bytes) {
  TestGlide computer;
  LayOutTask(computer);
  Store(computer, computer.Settings.AirfieldFile, "airfields.txt", bytes);
  computer.Glide.WaypointFiles.ReadAirfieldFile();
}

void ReadPolar(std::string_view bytes) {
  // A cheap filter: only bytes that give a polar are worth a fixture and a flight.
  if (!ParseWinPilotPolar(bytes)) return;
  TestGlide computer;
  computer.Settings.Polar = kPolarFromFile;
  Store(computer, computer.Settings.PolarFile, "polar.plr", bytes);
  computer.Glide.Polar.LoadGliderPolar(computer.Log, computer.Pilot);
  computer.Glide.Polar.SetBallast();
  LayOutTask(computer);
  TakeOffAndCircle(computer);
}

void ReadTask(std::string_view bytes) {
  TestGlide computer;
  // A task file may name its points by index alone, as one of the seeds does. These four waypoints
  // give such indices something to refer to.
  LayOutTask(computer);
  if (computer.Glide.Task.LoadTaskFile(computer.WriteData("task.tsk", bytes))) TakeOffAndCircle(computer);
}

void ReadPersist(std::string_view bytes) {
  TestGlide computer;
  LayOutTask(computer);
  DerivedData derived;
  computer.Glide.Persist.Restore(bytes, derived);
  {
    // The block releases the lock before the ballast is set and the flight runs.
    auto flight = computer.Flight.Lock();
    flight.Derived() = derived;
  }
  computer.Glide.Polar.SetBallast();
  TakeOffAndCircle(computer);
}

void ReadProfile(std::string_view bytes) {
  TestGlide computer;
  computer.Profiles.LoadProfile(computer.WriteData("pilot.prf", bytes));
  computer.Glide.Polar.LoadGliderPolar(computer.Log, computer.Pilot);
  LayOutTask(computer);
  TakeOffAndCircle(computer);
}

void ReadLanguage(std::string_view bytes) {
  Translation translation;
  translation.LoadLanguageText(bytes);
  translation.TranslateText("Takeoff");
}

void ReadStatus(std::string_view bytes) {
  TestCore core;
  core.Messages.Table().LoadStatusFile(core.WriteData("status.ovs", bytes));
  // The seed's first record has this key, so the lookup finds it as long as the damage spares it.
  core.Messages.ShowStatusMessage("Takeoff");
  core.Messages.Update();
}

/// With harmless handlers only: the program's own would start whatever programs the bytes name.
void ReadInputEvents(std::string_view bytes) {
  TestCore core;
  EventHandlers handlers;
  InputEvents input(handlers, core.State, core.Events, core.Activity, core.Triggers.MapDirty);
  handlers.Register("Beep", [](std::string_view) {});
  // This handler calls back into the input, so the mode changes while an event is still being
  // processed.
  handlers.Register("Mode", [&](std::string_view mode) { input.SetInputMode(mode); });
  Store(core, core.Settings.InputFile, "input.ovi", bytes);
  input.LoadInputEvents(core.Settings.InputFile);

  // The order follows the seeds: F2 in the default mode switches to Nav1, where Z is bound, and Z
  // switches on to "mine", where the label at location 2 also belongs.
  input.ProcessKeyPress(FunctionKey(2));
  input.ProcessKeyPress('Z');
  input.ProcessButtonPress(2);
  input.ProcessGlideComputerEvent(GlideComputerEvent::Takeoff);
}

void ReadChecklist(std::string_view bytes) { ParseChecklists(LineReader(bytes)); }

void ReadFlarmNames(std::string_view bytes) {
  EventQueue events;
  Flarm flarm(events);
  flarm.LoadFLARMDetails(bytes);
  // The id of the seed's first line.
  flarm.LookupFlarmName(0xDD8F12);
}

void ReadLayout(std::string_view bytes) {
  const XmlParseResult layout = ParseXmlBytes(bytes, "PMML");
  const XmlElement* element = layout.Element ? layout.Element->GetChildNode("WndForm") : nullptr;
  if (!element) return;

  TestUi ui(kSmallLandscapeScreen);
  // ShowModal lasts as long as the form is open, so it is started through Run and the keys are
  // pressed from outside.
  ui.User.Run([&] {
    if (const auto form = BuildForm(ui.Ui.Toolkit, *element, {})) form->ShowModal();
  });
  for (const KeyCode key : {kKeyRight, kKeyDown, kKeyLeft, kKeyDown, kKeyReturn}) ui.User.Press(key);
}

void DrawTerrain(TestMap& map) {
  map.Settings.DrawTerrain = true;
  map.Geo.StartupTerrain();
  const auto centre = map.Geo.Terrain.GetTerrainCenter();
  if (!centre) return;
  // Damaged bounds may put the grid far from the site, so the map moves to the grid's own centre.
  // Otherwise there might be nothing to draw.
  map.Centre = *centre;
  map.Geo.ReloadTerrainTiles(*centre);
  map.Geo.Terrain.LookupTerrainHeight(kSiteCentre);
  {
    // A glide from corner to corner walks every size of block that the file gives.
    const TerrainReader reader = map.Geo.Terrain.LockTerrain();
    const ScreenBounds& edges = reader.Raster()->Grid().Bounds;
    // From 9,000 m at the north-west corner down to -100 m at the south-east, with 150 m of
    // clearance. Even over sea level the line meets the ground only after 8850/9100, about 97% of
    // the way, so low terrain does not cut the walk short.
    reader.FindGroundContact({{edges.North, edges.West}, {edges.South, edges.East}, 9000, -100, 150});
  }
  map.Draw([&](const MapSurface& surface) { map.Geo.Relief.DrawTerrain(surface, {}); });
}

void DrawTopology(TestMap& map) {
  map.Centre = kSiteCentre;
  map.Settings.DrawTopology = true;
  map.Geo.Topology.OpenTopology();
  {
    // The block gives the lock back before Draw, whose callback takes it again.
    const ScopedLock drawing(map.Locks.MapDrawingLock());
    map.Geo.Topology.UpdateTopologyBounds(map.Projection(), map.Scale, true, [] { return true; });
  }
  map.Draw([&](const MapSurface& surface) {
    const ScopedLock drawing(map.Locks.MapDrawingLock());
    map.Geo.Topology.DrawTopology(surface, &map.LabelFont);
  });
}

constexpr Size kMapSize{120, 90};

void ReadTerrain(std::string_view name, std::string_view bytes) {
  TestMap map(kMapSize);
  Store(map, map.Settings.TerrainFile, name, bytes);
  DrawTerrain(map);
}

void ReadTopology(std::string_view bytes) {
  TestMap map(kMapSize);
  for (const std::string_view name : kTopologyFiles) {
    // Without a further separator, find gives npos and substr takes all the rest. Three separators
    // thus fill the first four files and leave layer.qix unwritten, while pieces beyond the fifth
    // are ignored.
    const std::size_t end = bytes.find(kFileSeparator);
    map.WriteData(name, bytes.substr(0, end));
    if (end == bytes.npos) break;
    bytes.remove_prefix(end + kFileSeparator.size());
  }
  map.Settings.TopologyFile.SavePath(map.Folder.GetDataPath(kTopologyFiles[0]));
  DrawTopology(map);
}

void ReadMapArchive(std::string_view bytes) {
  TestMap map(kMapSize);
  // Only the map file is set, so the archive has to supply both the terrain and the topology.
  Store(map, map.Settings.MapFile, "map.ovm", bytes);
  DrawTerrain(map);
  DrawTopology(map);
}

void ReadVolkslogger(std::string_view bytes) {
  // Each decoder gets the bytes, whichever seed they came from, so a log is also tried as a
  // database.
  for (const int version : {0, 412}) ConvertVolksloggerLog(bytes, {.Version = version, .AddUnsignedLines = true});
  DecodeFlightDirectory(bytes);
  ReadGRecords(bytes);
  if (const auto database = DecodeVolksloggerDatabase(bytes)) EncodeVolksloggerDatabase(*database);
}

// The page count is an upper limit, since Visit stops as soon as the dialog offers no next page.
constexpr DialogVisit kAnalysis{"Analysis", "", 8};
constexpr DialogVisit kChecklist{"Checklist", "", 3};
constexpr DialogVisit kConfiguration{"Setup", "System", 20};
// Opened before the take-off, because a new flight would replace the restored results.
constexpr DialogVisit kLastFlight{"Analysis", "", 8, true};
constexpr DialogVisit kStatus{"Status", "all", 5};
constexpr DialogVisit kWaypointDetails{"WaypointDetails", "current", 3};

using Bytes = std::string_view;

// A row without a fourth entry leaves it null, so callers have to test it. The names also become
// test names, so they must be unique and hold only letters, digits and underscores. A file name
// given to FlyProgramWithFile has to be one the program opens by itself or through kSiteProfile,
// or the bytes lie unread.
constexpr FuzzedReader kReaders[] = {
    {"serial", SerialSeeds, ReadSerial, ReadSerialInProgram},
    {"airspace", AirspaceSeeds, ReadAirspace,
     [](Bytes bytes) { FlyProgramWithFile("airspace.txt", bytes, kAnalysis); }},
    {"task", TaskSeeds, ReadTask, [](Bytes bytes) { FlyProgramWithFile("Default.tsk", bytes, kAnalysis); }},
    {"persist", PersistSeeds, ReadPersist,
     [](Bytes bytes) { FlyProgramWithFile(PersistFile::kFileName, bytes, kLastFlight); }},
    {"profile", ProfileSeeds, ReadProfile,
     [](Bytes bytes) { FlyProgramWithFile("orvane-registry.prf", bytes, kConfiguration); }},
    {"layout", LayoutSeeds, ReadLayout},
    {"waypoints", WaypointSeeds, ReadWaypoints,
     [](Bytes bytes) { FlyProgramWithFile("waypoints.dat", bytes, kWaypointDetails); }},
    {"polar", PolarSeeds, ReadPolar, [](Bytes bytes) { FlyProgramWithFile("polar.plr", bytes, kAnalysis); }},
    {"igc", IgcSeeds, ReadIgc},
    {"raw_terrain", RawTerrainSeeds, [](Bytes bytes) { ReadTerrain("terrain.dat", bytes); },
     [](Bytes bytes) { FlyProgramWithFile("terrain.dat", bytes, kAnalysis); }},
    {"jp2_terrain", Jp2TerrainSeeds, [](Bytes bytes) { ReadTerrain("terrain.jp2", bytes); }},
    {"topology", TopologySeeds, ReadTopology},
    {"map_archive", MapArchiveSeeds, ReadMapArchive},
    {"volkslogger", VolksloggerSeeds, ReadVolkslogger},
    {"status", StatusSeeds, ReadStatus, [](Bytes bytes) { FlyProgramWithFile("status.ovs", bytes, kStatus); }},
    {"language", LanguageSeeds, ReadLanguage, [](Bytes bytes) { FlyProgramWithFile("language.ovl", bytes, kStatus); }},
    {"input_events", InputEventSeeds, ReadInputEvents},
    {"airfields", AirfieldSeeds, ReadAirfields,
     [](Bytes bytes) { FlyProgramWithFile("airfields.txt", bytes, kWaypointDetails); }},
    {"checklist", ChecklistSeeds, ReadChecklist,
     [](Bytes bytes) { FlyProgramWithFile("orvane-checklist.txt", bytes, kChecklist); }},
    {"flarm_names", FlarmNameSeeds, ReadFlarmNames},
};

}  // namespace

std::span<const FuzzedReader> FuzzedReaders() { return kReaders; }

}  // namespace orvane
