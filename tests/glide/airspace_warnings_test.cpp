/*
 * Flies a simulated glider along the equator past strips of restricted airspace and checks which
 * warning events come, at which level, and how acknowledgements, settings, terrain and pressure
 * change them. FlyTo and Wait run Scan once for each simulated second. Scan fills Sensor and
 * Derived from At and Altitude and then runs one pass over the list. The listener gathers events
 * in Heard, which FlyTo and Wait hand back and empty, so an expectation covers only what came
 * since the last call. A Load after the listener is registered leaves an Emptied event there,
 * which is why some tests clear Heard before they fly.
 */
#include "glide/airspace/airspace_warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "glide/airspace/airspace_database.h"
#include "support/geodesics.h"
#include "support/test_core.h"
#include "support/test_terrain.h"

namespace orvane {
namespace {

using enum AirspaceWarningEvent;
using enum WarningLevel;
using Events = std::vector<AirspaceWarningEvent>;

// Metres a second, and so also the longest step between two scans. With the 30 s of prediction in
// Scan it puts the predicted position 900 m ahead.
constexpr double kSpeed = 30;

/// These flights go along the equator, and places are metres east of Greenwich on the ellipsoid.
GeoPoint East(double metres) { return {0, metres / kEquatorMetresPerDegree}; }

// Reaches one degree to either side of the equator, so only the west and east sides matter to
// these flights. The default limits of 500 and 2000 enclose the fixture's altitude of 1000.
Airspace Strip(double west, double east, AirspaceLimit base = {500}, AirspaceLimit top = {2000}) {
  Airspace airspace{.Class = AirspaceClass::Restricted, .Base = base, .Top = top};
  const double w = East(west).Longitude, e = East(east).Longitude;
  airspace.SetShape(AirspaceArea{{{-1, w}, {1, w}, {1, e}, {-1, e}}});
  return airspace;
}

struct AirspaceWarnings : testing::Test {
  AirspaceWarnings() {
    Core.Settings.AirspaceWarn = true;
    List.AirspaceWarnListInit();
    // Loaded before the listener is added, so this load leaves nothing in Heard.
    Load({Strip(0, 3000)});
    Listener = List.AddAirspaceWarningListener([this](AirspaceWarningEvent event, const AirspaceWarning*) {
      if (event == Changed) return void(++Changes);
      if (event == PassFinished) return void(++Passes);
      Heard.push_back(event);
    });
  }

  void Load(AirspaceList airspaces) { Database.SetAirspaces(std::move(airspaces), 1013.25); }

  void Scan(double velocity = 0) {
    Sensor.FixPosition = East(At);
    Sensor.GpsAltitude = Altitude;
    Derived.PredictedPosition = East(At + 30 * velocity);
    Derived.PredictedAltitude = Altitude;
    List.ScanAirspaceWarnings(Sensor, Derived);
  }

  /// These two return what the listener has heard, other than the events of every pass.
  Events FlyTo(double target) {
    // The clamp shortens the last step to land on the target, and whole metres keep this
    // comparison exact. The velocity passed on stays at full speed even then, so the prediction is
    // 900 m ahead on every step.
    while (At != target) {
      const double step = std::clamp(target - At, -kSpeed, kSpeed);
      At += step;
      Scan(step > 0 ? kSpeed : -kSpeed);
    }
    return std::exchange(Heard, {});
  }

  Events Wait(int seconds) {
    for (int i = 0; i < seconds; ++i) Scan();
    return std::exchange(Heard, {});
  }

  AirspaceWarning First() const { return List.CopyAirspaceWarning(0).value(); }

  TestCore Core;
  Terrain Ground;
  AirspaceWarningList List{Core.Settings, Ground, Core.Messages};
  AirspaceDatabase Database{List};
  SensorData Sensor;
  DerivedData Derived;
  double At = -3000;
  double Altitude = 1000;
  int Listener = 0;
  Events Heard;
  int Changes = 0;
  int Passes = 0;
};

// At -910 the predicted position is -10, still outside; at -880 it is 20, inside, so the warning
// is added. Coming within 500 m raises it to near.
TEST_F(AirspaceWarnings, RiseOnTheWayInAndGoOnTheWayOut) {
  EXPECT_EQ(FlyTo(-910), Events{});
  EXPECT_EQ(FlyTo(-880), Events{Added});
  EXPECT_EQ(First().Level, PredictedFar);
  EXPECT_NEAR(First().HorizontalDistance, 880, 1);
  EXPECT_NEAR(First().Bearing, 90, 1);

  EXPECT_EQ(FlyTo(-520), Events{});
  EXPECT_NEAR(First().HorizontalDistance, 520, 1);
  // One change for each 30 m step from -880 to -520; the pass that added the warning counts none.
  EXPECT_EQ(Changes, 12);
  EXPECT_EQ(FlyTo(-490), Events{Raised});
  EXPECT_EQ(First().Level, PredictedNear);

  EXPECT_EQ(FlyTo(-10), Events{});
  EXPECT_EQ(FlyTo(20), Events{Raised});
  EXPECT_EQ(FlyTo(2990), Events{});
  EXPECT_EQ(First().Level, Inside);
  EXPECT_EQ(First().Score(), 0);

  // Here the glider is 2490 m past the east side and the warning is kept without a level. By 5700,
  // at 2700 m, it has gone.
  EXPECT_EQ(FlyTo(5490), Events{});
  EXPECT_EQ(First().Level, None);
  EXPECT_EQ(FlyTo(5700), Events{Removed});
  EXPECT_EQ(List.CountAirspaceWarnings(), 0);
}

TEST_F(AirspaceWarnings, AcknowledgingAWarningSilencesOnlyItsLevel) {
  FlyTo(-400);
  List.AcknowledgeAirspaceWarning(0);
  EXPECT_EQ(List.AcknowledgedAirspaces(), std::vector{0});
  EXPECT_EQ(Wait(10), Events{});
  EXPECT_EQ(FlyTo(-10), Events{});
  EXPECT_EQ(FlyTo(20), Events{Raised});
  EXPECT_FALSE(First().IsAcknowledged());
}

// Back at 600 m the acknowledgement outlives the first twenty passes but not the next twenty. It
// then falls to PredictedFar instead of vanishing, so the return is silent until near and inside
// raise the warning, once each.
TEST_F(AirspaceWarnings, AcknowledgingTheSpaceLapsesOnlyAfterATimeAwayFromIt) {
  FlyTo(-400);
  List.AcknowledgeAirspaceWarning(0, Inside);
  EXPECT_EQ(Wait(300), Events{});
  EXPECT_EQ(FlyTo(100), Events{});

  FlyTo(-600);
  Wait(20);
  EXPECT_EQ(First().AcknowledgedLevel, Inside);
  Wait(20);
  EXPECT_EQ(First().AcknowledgedLevel, PredictedFar);
  EXPECT_EQ(FlyTo(100), (Events{Raised, Raised}));
}

TEST_F(AirspaceWarnings, AcknowledgingForTheDayHoldsAtAnyDistanceUntilEnabled) {
  At = -30'000;
  Scan();
  List.AcknowledgeForDay(0, Sensor);
  EXPECT_NEAR(First().HorizontalDistance, 30'000, 1);
  EXPECT_EQ(Wait(100), Events{Added});
  EXPECT_EQ(FlyTo(40'000), Events{});
  EXPECT_TRUE(First().IsAcknowledged());

  List.AcknowledgeAirspaceWarning(0, None);
  EXPECT_EQ(Wait(1), Events{Removed});
}

// The jump of a kilometre goes unnoticed for sixty passes, and the pass after them is the first to
// show it.
TEST_F(AirspaceWarnings, FarFromADayAcknowledgementTheDistanceIsMeasuredOnlyEverySixtyPasses) {
  At = -30'000;
  Scan();
  List.AcknowledgeForDay(0, Sensor);
  Wait(5);
  At = -29'000;
  Wait(60);
  EXPECT_NEAR(First().HorizontalDistance, 30'000, 1);
  Wait(1);
  EXPECT_NEAR(First().HorizontalDistance, 29'000, 1);
}

// The overlapping strips have ids 0 to 14 and 10'015 to 10'029, with ten thousand distant ones
// between them. The 28 without acknowledgement sort first, then id 3 with the lower acknowledged
// level, then id 10'020.
TEST_F(AirspaceWarnings, OverlappingAirspacesAreEachRaisedOnceAndSortedByUrgency) {
  AirspaceList airspaces(10'000, Strip(90'000, 91'000));
  airspaces.insert(airspaces.begin(), 15, Strip(0, 3000));
  airspaces.insert(airspaces.end(), 15, Strip(0, 3000));
  Load(airspaces);
  Heard.clear();
  At = 100;
  EXPECT_EQ(FlyTo(1000), Events(30, Added));

  List.AcknowledgeAirspaceWarning(10'020, Inside);
  List.AcknowledgeAirspaceWarning(3, PredictedFar);
  EXPECT_EQ(FlyTo(1100), Events{});
  EXPECT_EQ(List.FindAirspaceWarningIndex(3), 28);
  EXPECT_EQ(List.FindAirspaceWarningIndex(10'020), 29);
}

// From -400 the prediction ends at 500, beyond the far side at 100, so the path between the two
// positions has to count and not just its end.
TEST_F(AirspaceWarnings, AirspaceNarrowerThanThePredictionWarnsAllTheWayIn) {
  Load({Strip(0, 100)});
  Heard.clear();
  At = -430;
  EXPECT_EQ(FlyTo(-400), Events{Added});
  EXPECT_EQ(FlyTo(-10), Events{});
  EXPECT_EQ(First().Level, PredictedNear);
}

// The GPS altitude of 900 would already be inside, so these levels can only come from the
// barometer. A base at 500 makes 400 exactly 100 m below, which is still far, and 401 near.
TEST_F(AirspaceWarnings, ClimbingTowardsABaseWarnsByTheBarometerAndIsNearWithinAHundredMetres) {
  Derived.PredictedPosition = Sensor.FixPosition = East(1000);
  Derived.PredictedAltitude = 530;
  Sensor.GpsAltitude = 900;
  for (const auto& [barometer, level] : {std::pair{380, PredictedFar}, {400, PredictedFar}, {401, PredictedNear}}) {
    Sensor.BarometricAltitude = barometer;
    List.ScanAirspaceWarnings(Sensor, Derived);
    EXPECT_EQ(First().Level, level) << barometer;
    EXPECT_EQ(First().VerticalDistance, barometer - 500);
    EXPECT_EQ(First().HorizontalDistance, 0);
  }
}

TEST_F(AirspaceWarnings, LimitsAboveTheGroundRiseWithTheTerrain) {
  // Sea level west of Greenwich and 1800 to the east, so the airspace there reaches from 1800 to
  // 2100. At 1700 the glider is below the terrain and still counts as inside.
  Ground.SetRaster(MakeRaster({-0.1, -0.1, 0.1, 0.1}, 0.001, [](GeoPoint p) { return p.Longitude > 0 ? 1800 : 0; }));
  Load({Strip(0, 3000, {0, 0, AirspaceReference::Ground}, {300, 0, AirspaceReference::Ground})});
  Altitude = 2000;
  FlyTo(-600);
  EXPECT_EQ(First().Level, PredictedFar) << "the ground ahead counts, not that below";

  for (const auto& [altitude, level] : {std::pair{2000, Inside}, {2150, None}, {1700, Inside}}) {
    At = 1000;
    Altitude = altitude;
    Wait(5);
    EXPECT_EQ(First().Level, level) << altitude;
  }
}

TEST_F(AirspaceWarnings, FollowTheWarningSettingsAndNotThoseOfTheMap) {
  At = 1000;
  Core.Settings.AirspaceWarn = false;
  EXPECT_EQ(Wait(3), Events{});
  Core.Settings.AirspaceWarn = true;
  Core.Settings.AirspaceClasses[1].AirspaceMode = AirspaceClassSettings::kDisplayBit;
  EXPECT_EQ(Wait(3), Events{});
  // With warnings switched off no pass finishes, so just the second three are counted.
  EXPECT_EQ(Passes, 3);

  Core.Settings.AirspaceClasses[1].AirspaceMode = AirspaceClassSettings::kWarningBit;
  Core.Settings.AltitudeMode = AirspaceAltitudeMode::AllOff;
  EXPECT_EQ(Wait(1), Events{Added});
}

// Flight level 35 is about 1067 m at standard pressure, above the glider at 1000. A QNH of 1000
// lowers the base by some 110 m, which puts the glider inside.
TEST_F(AirspaceWarnings, OutliveANewQnhButNotAReload) {
  Load({Strip(0, 3000, {0, 35, AirspaceReference::FlightLevel})});
  At = 1000;
  EXPECT_EQ(Wait(1), Events{Emptied});
  Database.RecalcFlightLevelLimits(1000);
  EXPECT_EQ(Wait(1), Events{Added});

  List.AcknowledgeAirspaceWarning(0);
  Database.RecalcFlightLevelLimits(990);
  EXPECT_TRUE(First().IsAcknowledged());
  EXPECT_LT(First().Space->Base.Altitude, 900);

  List.RemoveAirspaceWarningListener(Listener);
  Database.CloseAirspaceData();
  EXPECT_EQ(Wait(1), Events{});
  EXPECT_EQ(List.CountAirspaceWarnings(), 0);
}

TEST_F(AirspaceWarnings, AReloadDuringScansLeavesNoStaleWarning) {
  At = 1000;
  // Scans alone: what the listener heard is read only after the join.
  std::thread calculation([&] {
    for (int i = 0; i < 500; ++i) Scan();
  });
  // Id 19 exists only while the list of twenty is loaded. After the single strip replaces it, the
  // count is 0 or 1, depending on whether a scan has come between.
  for (int i = 0; i < 100; ++i) {
    Load(AirspaceList(20, Strip(0, 3000)));
    Database.RecalcFlightLevelLimits(1000 + i);
    List.AcknowledgeAirspaceWarning(19);
    Load({Strip(0, 3000)});
    EXPECT_LE(List.CountAirspaceWarnings(), 1);
  }
  calculation.join();
}

}  // namespace
}  // namespace orvane
