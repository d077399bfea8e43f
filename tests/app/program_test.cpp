/*
 * Checks the program as a whole: command line, order of start-up and shutdown, settings across a
 * restart, the simulator's clock, the glide reach, real threads, the main timer and the
 * calculation cycle. A test usually starts a TestProgram, copies the sensor data, changes the copy
 * and passes it to FeedFix, then reads the derived data. FeedFix brings the reach up to date,
 * while CalculateOnly runs the calculation without it, which lets a test see the state between the
 * two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/calculation_cycle.h"
#include "glide/task/reach_worker.h"
#include "support/dialog_driver.h"
#include "support/test_core.h"
#include "support/test_program.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// Looks for each expected text as the beginning of a log line, from where the last match ended.
// Other lines may lie between. Since each match uses up its line, a text listed twice needs two
// lines in the log.
testing::AssertionResult HoldsInOrder(const std::vector<std::string>& log,
                                      const std::vector<std::string_view>& expected) {
  auto line = log.begin();
  for (const std::string_view wanted : expected) {
    line = std::find_if(line, log.end(), [&](const std::string& text) { return text.starts_with(wanted); });
    if (line == log.end()) return testing::AssertionFailure() << "missing or out of order: " << wanted;
    ++line;
  }
  return testing::AssertionSuccess();
}

TEST(CommandLine, ChoosesShapeAndProfile) {
  // Small halves 640 by 480 to 320 by 240, and portrait then swaps the sides.
  EXPECT_EQ(ParseCommandLine({"-small", "-portrait"}).ClientSize, (Size{240, 320}));
  // Portrait changes nothing about a square.
  EXPECT_EQ(ParseCommandLine({"-square", "-portrait"}).ClientSize, (Size{480, 480}));
  // The file name contains "-small", but that must not be taken for the option.
  EXPECT_EQ(ParseCommandLine({"-profile=my-small.prf"}).ClientSize, (Size{640, 480}));
  EXPECT_EQ(ParseCommandLine({"-profile=\"my club.prf\""}).ProfilePath, "my club.prf");
  // The first profile option decides. Here x yields no path, and the club.prf after it is not used
  // in its place; in the next line club.prf comes first and is kept.
  EXPECT_EQ(ParseCommandLine({"-profile=x", "-profile=club.prf"}).ProfilePath, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"-profile=club.prf", "-profile=x.prf"}).ProfilePath, "club.prf");
}

TEST(CommandLine, NamesWhatItDoesNotKnowAndOffersHelp) {
  // Three near misses: two dashes where one is wanted, a bare file name and a capital letter. They
  // are reported, while the valid options beside them still count, so the size is small but not
  // portrait.
  const CommandLine line = ParseCommandLine({"-small", "--portrait", "-profile=club.prf", "club.prf", "-Small"});
  EXPECT_EQ(line.UnknownOptions, (std::vector<std::string>{"--portrait", "club.prf", "-Small"}));
  EXPECT_EQ(line.ClientSize, (Size{320, 240}));
  EXPECT_FALSE(line.HelpWanted);
  for (const char* help : {"--help", "-help", "-h"}) {
    EXPECT_TRUE(ParseCommandLine({"-small", help}).HelpWanted) << help;
    EXPECT_TRUE(ParseCommandLine({help}).UnknownOptions.empty()) << help;
  }

  const std::string help = CommandLineHelp("OrvanePC");
  EXPECT_TRUE(help.starts_with("Usage: OrvanePC [OPTION]...\n")) << help;
  // The line break and the indent in front require each option to head its own line of the help.
  for (const char* option : {"\n  -profile=PATH ", "\n  -portrait ", "\n  -square ", "\n  -small ", "\n  --help "}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST(Program, LogsItsStepsInAFolderThatItMakes) {
  TestProgram program(Edition::Flight);
  program.Start();
  program.Stop();

  EXPECT_TRUE(program.HasEnded());
  // Texts such as "Free ram " are only the beginnings of their lines. "Restore registry" and "Read
  // registry settings" stand here twice, so they must be logged once before the main window is
  // made and again after InitCalculations.
  const std::string_view steps =
      "Starting Orvane PC |Free ram |Free storage |Initialise application instance|Restore registry|"
      "Read registry settings|StatusFileInit|Create main window|InfoBox geometry|Load unit bitmaps|"
      "Create info boxes|Create FLARM gauge|Create button labels|Initialise fonts|Initialise message system|"
      "Create map window|Initialising critical sections and events|InitCalculations|Restore registry|"
      "Read registry settings|Loading language file|Loading status file|Loading input events file|"
      "Load wind from registry|Calculate New Polar Coef|RASP load|OpenFLARMDetails|Register serial devices|"
      "RestartCommPorts|GlidePolar::SetBallast|CreateDrawingThread|ShowInfoBoxes|CreateCalculationThread|"
      "AirspaceWarnListInit|dlgAirspaceWarningInit|ProgramStarted=1|OpenTerrain|ReadWayPoints|ReadAirfieldFile|"
      "SetHome|OpenTopology|SortAirspace|CloseProgressDialog|GCE_STARTUP_REAL|Create default task|"
      "ProgramStarted=3|Free ram |"
      "Entering shutdown...|Free ram |dlgAirspaceWarningDeInit|AirspaceWarnListDeInit|SaveSoundSettings|"
      "Store registry|CloseDrawingThread|Save default task|Clear task data|CloseTerrainTopology|"
      "Stop COM devices|Close Gauges|Close Messages|Destroy Info Boxes|Destroy Button Labels|"
      "Delete Objects|Delete Critical Sections|Close Progress Dialog|Close Calculations|Close Windows|"
      "Close Event Handles|Finished shutdown";
  EXPECT_TRUE(HoldsInOrder(program.StartupLogLines(), Split(steps, '|')));
  // The test itself creates none of these folders, so the program must have done so.
  for (const char* folder : {"persist", "logs", "config"}) {
    EXPECT_TRUE(std::filesystem::is_directory(program.DataPath(folder))) << folder;
  }
}

TEST(Program, TheSimulatorsLogHasNoPortsAndItsOwnStartUpEvent) {
  TestProgram program(Edition::Simulator);
  program.Start();
  const std::vector<std::string> log = program.StartupLogLines();
  EXPECT_TRUE(
      HoldsInOrder(log, {"Register serial devices", "GlidePolar::SetBallast", "CreateDrawingThread", "ProgramStarted=1",
                         "CloseProgressDialog", "GCE_STARTUP_SIMULATOR", "Create default task", "ProgramStarted=3"}));
  // HoldsInOrder ignores extra lines, so that a step is absent has to be checked by count.
  EXPECT_EQ(std::ranges::count(log, "RestartCommPorts"), 0);
  EXPECT_EQ(std::ranges::count(log, "GCE_STARTUP_REAL"), 0);
}

TEST(Program, ARunThatEndsBeforeItHasLoadedTheTaskLeavesTheFileAlone) {
  TestProgram program;
  program.WriteProfile("WPFile=\"" + program.WriteData("a.dat", "1,50:00.000N,010:00.000E,300M,ATH,Home,\n") + "\"");
  // Shutdown has a step that saves the default task. This text is no task at all, so any rewrite
  // of the file would show.
  program.WriteData("Default.tsk", "yesterday's task");
  program.Start();
  program.Stop();
  EXPECT_EQ(program.ReadData("Default.tsk"), "yesterday's task");
}

TEST(Program, SettingsSurviveARestart) {
  TestProgram program;
  program.Start();
  // One value goes in through Save and the other by plain assignment; both must be back after the
  // restart.
  program->Core.Settings.AutoAdvance.Save(AdvanceMode::ArmStart);
  program->Core.Settings.AudioVario = false;
  program.Restart();
  EXPECT_EQ(program->Core.Settings.AutoAdvance, AdvanceMode::ArmStart);
  EXPECT_FALSE(program->Core.Settings.AudioVario);
}

TEST(Program, ComesToTheFrontWhenStartedAgain) {
  TestProgram program;
  program.Start();
  const int before = program.User().GetScreen().Look().TimesRaised;
  // The running program holds this lock, so a second try for it fails. That try is also what calls
  // the running program to the front, once, within the next 500 ms.
  EXPECT_FALSE(InstanceLock(program->Core.Key.Path() + ".lock").Acquire());
  program.Advance(500);
  EXPECT_EQ(program.User().GetScreen().Look().TimesRaised, before + 1);
}

TEST(Program, SimulatorFliesOnOverMidnight) {
  TestProgram program;
  // Thirty seconds before the new year, so that one minute of flight ends at 00:00:30 in 2025.
  program.Time.SetUtc({2024, 12, 31, 23, 59, 30});
  program.Start();
  SensorData start = program->Core.Flight.CopySensor();
  start.FixPosition = {47, 8};
  start.GroundTrack = 90;
  start.GroundSpeed = 30;
  program.FeedFix(start);

  program.Advance(60'000);

  const SensorData end = program->Core.Flight.CopySensor();
  EXPECT_FALSE(end.NoFix);
  // The fix time counts on past midnight and does not begin again at 0.
  EXPECT_EQ(end.FixTime, start.FixTime + 60);
  EXPECT_EQ(end.UtcYear, 2025);
  EXPECT_EQ(end.UtcHour, 0);
  // 30 m/s for 60 seconds gives 1800 m, due east along the track of 90 degrees.
  EXPECT_NEAR(ComputeDistance(start.FixPosition, end.FixPosition), 1800, 1);
  EXPECT_NEAR(ComputeBearing(start.FixPosition, end.FixPosition), 90, 0.1);
}

TEST(Program, AFixWhoseTimeStandsStillStillHasTheReachWorkedOutWhereTheGliderIs) {
  TestProgram program(Edition::Flight);
  program.Start();
  SensorData fix = program->Core.Flight.CopySensor();
  fix.NoFix = false;
  fix.FixPosition = {47, 8};
  fix.GpsAltitude = 1500;
  // This first fix has a new time. The ones in the loop keep it, so there the reach has to be
  // renewed for another reason.
  fix.FixTime += 10;
  program.FeedFix(fix);
  ASSERT_TRUE(ReachStillHolds(program->Core.Flight.CopyDerived(), fix.FixPosition));

  // A receiver that gives whole seconds five times a second, or one that has lost its fix while the altitude goes on.
  for (const auto& [position, altitude] : {std::pair{GeoPoint{47.001, 8}, 1500.0}, {GeoPoint{47.001, 8}, 1400.0}}) {
    fix.FixPosition = position;
    fix.GpsAltitude = altitude;
    program.FeedFix(fix);
    const DerivedData derived = program->Core.Flight.CopyDerived();
    EXPECT_EQ(derived.NavAltitude, altitude);
    EXPECT_TRUE(ReachStillHolds(derived, position)) << altitude;
  }
}

TEST(Program, AReachWorkedOutWithAnotherMacCreadyOrWaypointFileIsNotShownAndIsWorkedOutAgainWithoutANewFixTime) {
  TestProgram program(Edition::Flight);
  program.Start();
  Core& core = program->Core;
  WaypointsInForce& waypoints = program->Glide.Waypoints;
  // Takes the task data lock itself, so it must not be called while the test holds it. The number
  // comes from the count before the field is added, so a list that has been emptied hands out the
  // same numbers again.
  const auto add_field = [&](GeoPoint position) {
    const ScopedLock task_data(core.Locks.TaskDataLock());
    return waypoints.AllocateWaypoint({.Number = waypoints.WaypointCount() + 1,
                                       .Flags = kAirportFlag,
                                       .Position = position,
                                       .Altitude = 0,
                                       .Name = "Field"});
  };
  // 0.01 degrees north of the glider, roughly 1.1 km, which is well within a glide from 1500 m.
  const int near = add_field({47.01, 8});
  core.Settings.FinalGlideTerrain = true;
  SensorData fix = core.Flight.CopySensor();
  fix.NoFix = false;
  fix.FixPosition = {47, 8};
  fix.GpsAltitude = 1500;
  fix.FixTime += 10;
  program.FeedFix(fix);
  DerivedData derived = core.Flight.CopyDerived();
  ASSERT_TRUE(ReachStillHolds(derived, fix.FixPosition));
  ASSERT_EQ(derived.ReachedFields, std::vector{near});
  ASSERT_FALSE(derived.ReachOutline.empty());
  // The distance of the first outline point is kept, and the same point is compared after the
  // MacCready has changed.
  const double reach_north = derived.ReachOutline.front().Distance;

  // The pilot raises the MacCready while the fix's time stands still: the ring of the old one reaches too far.
  core.Conditions.MacCready = 4;
  // Without a new reach the old one must be refused at once. The same fix, with the same time, is
  // then fed again and has to produce a valid one.
  program.CalculateOnly();
  EXPECT_FALSE(ReachStillHolds(core.Flight.CopyDerived(), fix.FixPosition));
  program.FeedFix(fix);
  derived = core.Flight.CopyDerived();
  ASSERT_TRUE(ReachStillHolds(derived, fix.FixPosition));
  // A higher MacCready means flying faster at a worse glide angle, so the reach shrinks, here by
  // more than a tenth.
  EXPECT_LT(derived.ReachOutline.front().Distance, 0.9 * reach_north);

  // Another waypoint file: the field that now has the old one's number lies 110 km away.
  {
    // The braces release the lock before add_field takes it again.
    const ScopedLock task_data(core.Locks.TaskDataLock());
    waypoints.Clear();
  }
  // The same index as before is the point of this step: a reach that remembered fields by index
  // alone would seem to hold still.
  ASSERT_EQ(add_field({48, 8}), near);
  program.CalculateOnly();
  EXPECT_FALSE(ReachStillHolds(core.Flight.CopyDerived(), fix.FixPosition));
  program.FeedFix(fix);
  derived = core.Flight.CopyDerived();
  ASSERT_TRUE(ReachStillHolds(derived, fix.FixPosition));
  EXPECT_TRUE(derived.ReachedFields.empty());
}

TEST(Program, RealThreadsServeAFixAndAreJoined) {
  // The workers run on threads of their own here, where the other tests leave the mode at its
  // default.
  TestProgram program(Edition::Flight, {}, Worker::Mode::OwnThread);
  program.Start();
  // Set before the fix goes in, because the display mode changes only as the fix is worked
  // through. There is no point at which the result is known to be ready, so the test polls for it
  // and yields.
  program->Core.State.ForcedDisplayMode = ForcedDisplay::Climb;
  SensorData fix = program->Core.Flight.CopySensor();
  fix.FixTime += 10;
  program.FeedFix(fix);
  while (program->Core.State.DisplayMode != FlightDisplay::Climb) std::this_thread::yield();

  program.Stop();
  EXPECT_EQ(program.StartupLogLines().back(), "Finished shutdown");
}

TEST(MainTimer, WarnsOfASilentGpsFromTheFirstTickAndRunsEventsOnceTheMapIsDrawn) {
  TestProgram program(Edition::Flight);
  // Two profiles to choose from hold the start-up at its dialog.
  program.WriteData("club.prf", "");
  program.WriteData("own.prf", "");
  // Launch is used because it comes back with the dialog open. That leaves room to switch drawing
  // off before the dialog is closed and the main timer starts to count.
  program.Launch();
  SetDrawingEnabled(program->Core, false);
  DialogDriver(program.User(), program->Desktop).Tap("cmdClose");
  // With drawing off, the start-up stays at this stage until the map has been drawn.
  ASSERT_EQ(program->Core.State.ProgramStarted, StartupState::MessageLoopEntered);

  program.Advance(2000);
  EXPECT_EQ(program->Display.Messages.Text(), "") << "the link warning waits in its queue";
  // The sound does not wait for the map as the text does. TakePlayed also empties the record, so
  // the count after the further minute covers only what is new.
  EXPECT_EQ(std::ranges::count(program.Speaker.TakePlayed(), RecordingSound::kWarningBeep), 1);

  program.Run([&] {
    SetDrawingEnabled(program->Core, true);
    // Asks for the drawing that the start-up is waiting for; after it the queued warning appears.
    program->Display.Map.View.RefreshMap();
  });
  program.Advance(1000);
  EXPECT_EQ(program->Core.State.ProgramStarted, StartupState::Running);
  EXPECT_TRUE(program->Display.Messages.Text().starts_with("Waiting for GPS Connection"));

  program.Advance(60'000);
  // The link is still missing after another minute, but the warning is not sounded again.
  EXPECT_EQ(std::ranges::count(program.Speaker.TakePlayed(), RecordingSound::kWarningBeep), 0);
  EXPECT_FALSE(program->Core.State.GpsConnected);
  EXPECT_TRUE(program->Core.Flight.CopySensor().NoFix);
}

TEST(CalculationThread, AWakeWithoutAFixStillPublishesTheVarioPass) {
  TestProgram program(Edition::Flight);
  program.Start();
  const DerivedData before = program->Core.Flight.CopyDerived();
  {
    // The sensor data is changed in place under its lock, and the braces release the lock before
    // the cycle runs.
    auto flight = program->Core.Flight.Lock();
    flight.Sensor().VarioRate = 3;
    flight.Sensor().HasAirspeed = true;
    flight.Sensor().AirspeedIndicated = 25;
  }
  // Cleared first, so that finding it still false at the end shows that the cycle asked for no
  // refresh of the info boxes.
  program->Core.State.InfoBoxRefreshPending = false;

  // As after five seconds in which no fix has come.
  program.Run([&] { RunCalculationCycle(*program); });

  const DerivedData after = program->Core.Flight.CopyDerived();
  EXPECT_GT(after.NettoVario, 3) << "the glider's own sink is added back";
  // The flight time must stand still, since no fix has come to move it on; only the vario values
  // are renewed.
  EXPECT_EQ(after.FlightTime, before.FlightTime);
  EXPECT_FALSE(program->Core.State.InfoBoxRefreshPending);
}

}  // namespace
}  // namespace orvane
