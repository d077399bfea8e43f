#include <gtest/gtest.h>

#include <algorithm>

#include "core/geometry.h"
#include "core/text.h"
#include "support/test_program.h"

namespace orvane {
namespace {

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
  EXPECT_EQ(ParseCommandLine({"-small", "-portrait"}).ClientSize, (Size{240, 320}));
  EXPECT_EQ(ParseCommandLine({"-square", "-portrait"}).ClientSize, (Size{480, 480}));
  EXPECT_EQ(ParseCommandLine({"-profile=my-small.prf"}).ClientSize, (Size{640, 480}));
  EXPECT_EQ(ParseCommandLine({"-profile=\"my club.prf\""}).ProfilePath, "my club.prf");
  EXPECT_EQ(ParseCommandLine({"-profile=x", "-profile=club.prf"}).ProfilePath, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"-profile=club.prf", "-profile=x.prf"}).ProfilePath, "club.prf");
}

TEST(Program, LogsItsStepsInAFolderThatItMakes) {
  TestProgram program(Edition::Flight);
  program.Start();
  program.Stop();

  EXPECT_TRUE(program.HasEnded());
  const std::string_view steps =
      "Starting Orvane PC |Free ram |Free storage |Initialise application instance|Restore registry|"
      "Read registry settings|StatusFileInit|Create main window|InfoBox geometry|Load unit bitmaps|"
      "Create info boxes|Create FLARM gauge|Create button labels|Initialise fonts|Initialise message system|"
      "Create map window|Initialising critical sections and events|InitCalculations|Restore registry|"
      "Read registry settings|Loading language file|Loading status file|Loading input events file|"
      "Load wind from registry|Calculate New Polar Coef|GlidePolar::SetBallast|RASP load|OpenFLARMDetails|"
      "Register serial devices|RestartCommPorts|GlidePolar::SetBallast|CreateDrawingThread|ShowInfoBoxes|"
      "CreateCalculationThread|AirspaceWarnListInit|dlgAirspaceWarningInit|ProgramStarted=1|"
      "CloseProgressDialog|GCE_STARTUP_REAL|Create default task|ProgramStarted=3|Free ram |"
      "Entering shutdown...|Free ram |dlgAirspaceWarningDeInit|AirspaceWarnListDeInit|Store registry|"
      "SaveSoundSettings|CloseDrawingThread|Save default task|Clear task data|CloseTerrainTopology|"
      "Stop COM devices|Close Gauges|Close Messages|Destroy Info Boxes|Destroy Button Labels|"
      "Delete Objects|Delete Critical Sections|Close Progress Dialog|Close Calculations|Close Windows|"
      "Close Event Handles|Finished shutdown";
  EXPECT_TRUE(HoldsInOrder(program.StartupLogLines(), Split(steps, '|')));
}

TEST(Program, ARunThatEndsBeforeItHasLoadedTheTaskLeavesTheFileAlone) {
  TestProgram program;
  program.WriteProfile("WPFile=\"" + program.WriteData("a.dat", "1,50:00.000N,010:00.000E,300M,ATH,Home,\n") + "\"");
  program.WriteData("Default.tsk", "yesterday's task");
  program.Start();
  program.Stop();
  EXPECT_EQ(program.ReadData("Default.tsk"), "yesterday's task");
}

TEST(Program, SettingsSurviveARestart) {
  TestProgram program;
  program.Start();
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
  EXPECT_FALSE(InstanceLock(program->Core.Key.Path() + ".lock").Acquire());
  program.Advance(500);
  EXPECT_EQ(program.User().GetScreen().Look().TimesRaised, before + 1);
}

TEST(Program, SimulatorFliesOnOverMidnight) {
  TestProgram program;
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
  EXPECT_EQ(end.FixTime, start.FixTime + 60);
  EXPECT_EQ(end.UtcYear, 2025);
  EXPECT_EQ(end.UtcHour, 0);
  EXPECT_NEAR(ComputeDistance(start.FixPosition, end.FixPosition), 1800, 1);
  EXPECT_NEAR(ComputeBearing(start.FixPosition, end.FixPosition), 90, 0.1);
}

TEST(Program, RealThreadsServeAFixAndAreJoined) {
  TestProgram program(Edition::Flight, {}, Worker::Mode::OwnThread);
  program.Start();
  program->Core.State.ForcedDisplayMode = ForcedDisplay::Climb;
  SensorData fix = program->Core.Flight.CopySensor();
  fix.FixTime += 10;
  program.FeedFix(fix);
  while (program->Core.State.DisplayMode != FlightDisplay::Climb) std::this_thread::yield();

  program.Stop();
  EXPECT_EQ(program.StartupLogLines().back(), "Finished shutdown");
}

}  // namespace
}  // namespace orvane
