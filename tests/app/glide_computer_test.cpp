/*
 * Feeds scripted fixes straight into the program and checks what the glide computer derives from
 * them, what survives a restart and how a changed polar is taken over. The fixture writes a
 * waypoint file and a profile naming it; each test then starts the program itself, so it can add
 * profile lines first.
 */
#include <gtest/gtest.h>

#include "app/settings_changes.h"
#include "support/scripted_flight.h"
#include "support/test_program.h"

namespace orvane {
namespace {

// The same position as the waypoint in the fixture's file, so distances to that waypoint can be
// checked against it.
constexpr GeoPoint kHome{51, 7};

class GlideComputer : public testing::Test {
 protected:
  GlideComputer() {
    const std::string waypoints = program.WriteData("club.dat", "1,51:00.000N,007:00.000E,100M,AH,Club,\r\n");
    program.WriteProfile("WPFile=\"" + waypoints + "\"");
  }

  // Takes the fixes added since the last call, so a test can extend one flight step by step.
  void Fly(ScriptedFlight& script) {
    for (const SensorData& fix : script.TakeNewFixes()) program.FeedFix(fix);
  }
  DerivedData Derived() { return program->Core.Flight.CopyDerived(); }

  TestProgram program{Edition::Flight};
  ScriptedFlight flight{kHome, 100};
};

TEST_F(GlideComputer, FixesGoThroughAllThreePassesAndChooseTheDisplayMode) {
  program.WriteProfile("FinalGlideTerrain=1");
  program.Start();
  Fly(flight.Straight(20, 90, 30, 30).Circle(20, 25, 2));
  EXPECT_EQ(program->Core.State.DisplayMode, FlightDisplay::Climb);

  Fly(flight.Straight(25, 90, 30, -1));
  EXPECT_EQ(program->Core.State.DisplayMode, FlightDisplay::FinalGlide) << "the default task leads home";
  const DerivedData derived = Derived();
  EXPECT_NEAR(derived.WaypointDistance, ComputeDistance(flight.Position(), kHome), 1);
  EXPECT_GT(derived.SpeedToFly, 15);
  const double reach = ComputeDistance(flight.Position(), derived.GlideFootprint[0]);
  EXPECT_GT(reach, 5000);
  // A point left at latitude and longitude 0 would be some 5,700 km away and fail here.
  EXPECT_LT(reach, 2'000'000);
}

TEST_F(GlideComputer, ARestartBringsBackTheFlightAndPutsTheBallastIntoThePolar) {
  program.WriteProfile("Polar=2");
  program.Start();
  Fly(flight.Stand(1).Straight(30, 90, 30, 10));
  program->Core.Conditions.Ballast = 0.2;
  program.Stop();
  EXPECT_EQ(program.ReadData("orvane-persist.log").size(), 86696);

  program.Restart();
  EXPECT_EQ(Derived().FlightTime, 19);
  EXPECT_FALSE(Derived().Flying);
  EXPECT_EQ(program->Glide.Polar.Get()->GetAllUpWeight(), 310 + 57);
  // The saved state is used up by the restart, which leaves the file empty.
  EXPECT_EQ(program.ReadData("orvane-persist.log"), "");
}

TEST_F(GlideComputer, AChangedPolarIsLoadedWhenTheSettingsClose) {
  program.Start();
  program.Run([&] {
    BeginSettingsChange(*program);
    program->Core.Settings.Polar = 5;
    // The new number and its flag are both set between begin and apply.
    program->Core.SettingsChanged.Polar = true;
    ApplySettingsChanges(*program);
  });
  EXPECT_EQ(program->Glide.Polar.Get()->GetAllUpWeight(), 597);
}

}  // namespace
}  // namespace orvane
