/*
 * Runs the whole program on small airspace files and checks that the loaded airspaces and their
 * warnings follow the settings. One test changes pressure and file while running, the other loads
 * a profile in flight.
 */
#include <gtest/gtest.h>

#include "app/settings_changes.h"
#include "support/test_program.h"

namespace orvane {
namespace {

TEST(ProgramAirspace, WarnsFromStartUpOnAndFollowsTheQnhAndTheChosenFile) {
  TestProgram program;
  const std::string path = program.WriteData("zone.txt", "AC R\nAN Zone\nAL FL35\nAH UNL\nV X=47:00 N 8:00 E\nDC 5\n");
  program.WriteProfile("AirspaceWarn=1\nAirspaceFile=\"" + path + "\"");
  program.Start();
  const AirspaceWarningList& warnings = program->Glide.AirspaceWarnings;

  SensorData fix = program->Core.Flight.CopySensor();
  // The fix is at the centre of the circle, so height alone decides whether it is inside.
  fix.FixPosition = {47, 8};
  fix.GpsAltitude = 0;
  program.FeedFix(fix);
  program.Advance(3000);
  EXPECT_EQ(warnings.CountAirspaceWarnings(), 0);

  // A pressure of 850 hPa at altitude 0 is about 4800 ft in the standard atmosphere, which is
  // above the base at FL35 (3500 ft).
  program->Core.Conditions.Qnh = 850;
  program.Advance(1000);
  EXPECT_TRUE(warnings.CopyAirspaceWarning(0).value().IsInside());

  program.Run([&] {
    BeginSettingsChange(*program);
    program->Core.Settings.AirspaceFile.SavePath(program.WriteData("far.txt", "AC R\nAN Far\nDP 1:00 N 1:00 E\n"));
    // ApplySettingsChanges is told by this flag which files changed.
    program->Core.SettingsChanged.AirspaceFiles = true;
    ApplySettingsChanges(*program);
  });
  EXPECT_EQ(warnings.CountAirspaceWarnings(), 0);
  EXPECT_EQ(program->Glide.Airspaces.Snapshot()->at(0).Name, "Far");
}

TEST(ProgramAirspace, ComesWithAProfileLoadedInFlight) {
  TestProgram program;
  program.WriteProfile("AirspaceFile=\"" + program.WriteData("home.txt", "AC R\nAN Home\nDP 1:00 N 1:00 E\n") + "\"");
  const std::string away = program.WriteData("away.txt", "AC R\nAN Away\nDP 2:00 N 2:00 E\n");
  program.WriteData("away.prf", "AirspaceFile=\"" + away + "\"\r\n");
  program.Start();
  {
    // The braces end the lock before the profile is loaded.
    auto flight = program->Core.Flight.Lock();
    flight.Derived().Flying = true;
  }

  program.Run([&] { program->Ui.Handlers.Run("ProfileLoad", "away.prf"); });
  EXPECT_EQ(program->Glide.Airspaces.Snapshot()->at(0).Name, "Away");
  EXPECT_TRUE(program->Core.State.DrawingEnabled());
  EXPECT_FALSE(program->Core.State.SettingsDialogOpen);
}

}  // namespace
}  // namespace orvane
