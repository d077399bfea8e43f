/*
 * Puts a simulated glider into a TestTask and compares the derived glide figures with values
 * worked out by hand. A test lays out a task or a go-to, sets wind, MacCready and settings, and
 * then takes its results from Hover, Stay or a scripted flight. Stay repeats the same fix 60 times
 * and serves where a filtered value is checked. The AbortTest cases build on the same fixture and
 * follow the list of landing places during an abort, then the task that comes back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glide/task/auto_mac_cready.h"
#include "support/test_task.h"
#include "support/test_terrain.h"

// The expected values come from the standard-class polar, worked by hand. Its sink rate is
// 0.00339816 V^2 - 0.1896481 V + 3.31597, which is 0.68487 at 30 m/s, 0.70251 at 31, 0.72695 at 32, 0.75818 at 33 and
// 1.16711 at 40. The speed to fly is 31 m/s at MacCready 0 and 40 m/s at MacCready 2.

namespace orvane {
namespace {

using Event = GlideComputerEvent;

// Height lost per metre flown in still air, so distance times slope is the height a glide costs:
// 20 km take 453 m at the best slope and 584 m at MacCready 2.
constexpr double kBestSlope = 0.70251 / 31;
constexpr double kSlopeAtTwo = 1.16711 / 40;

struct FinalGlideTest : testing::Test, TestTask {
  void GoTo(GeoPoint place, double altitude) { Task.GoToWaypoint(AddWaypoint("Field", place, altitude, kAirportFlag)); }

  /// 1400 m high, from 10 to 14 km north.
  void RaiseRidge() {
    Terrain.SetRaster(MakeRaster({19, -1, 21, 1}, 0.005, [](GeoPoint place) {
      return place.Latitude > At(0, 10).Latitude && place.Latitude < At(0, 14).Latitude ? 1400 : 0;
    }));
  }

  /// Lets the filters settle.
  DerivedData Stay(GeoPoint position, double altitude) {
    for (int second = 0; second < 60; ++second) Hover(position, altitude);
    return Derived();
  }
};

TEST_F(FinalGlideTest, ArrivalHeightOfAGoToAgreesWithAHandCalculation) {
  // With wind, the airspeed is the one that loses least height per metre over the ground. Against
  // 10 m/s that is 33 m/s, at 0.75818 / 23 = 0.0330, where 31 m/s would lose 0.0335.
  const struct {
    const char* Name;
    double MacCready, Wind, WindFrom, Airspeed, Sink, GroundSpeed;
  } cases[] = {{"still air", 0, 0, 0, 31, 0.70251, 31},
               {"head wind", 0, 10, 0, 33, 0.75818, 23},
               {"tail wind", 0, 10, 180, 30, 0.68487, 40},
               {"cross wind", 0, 10, 90, 32, 0.72695, std::sqrt(32 * 32 - 10 * 10)},
               {"MacCready 2", 2, 0, 0, 40, 1.16711, 40}};
  GoTo(At(0, 30), 200);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    Conditions.MacCready = test.MacCready;
    SetWind(test.Wind, test.WindFrom);
    const DerivedData derived = Stay(At(0, 0), 2000);

    const double time = 30'000 / test.GroundSpeed;
    EXPECT_TRUE(derived.FinalGlide);
    EXPECT_EQ(derived.VMacCready, test.Airspeed);
    EXPECT_NEAR(derived.TaskTimeToGo, time, 0.1);
    // In still air the 30 km take 968 s and 680 m. Of the 2000 m, 820 m are left above the field
    // at 200 m and the arrival margin of 300 m.
    EXPECT_NEAR(derived.TaskAltitudeDifference, 2000 - test.Sink * time - 200 - 300, 0.1);
    EXPECT_NEAR(derived.NextAltitudeDifference, derived.TaskAltitudeDifference, 0.1);
    // 30 km for the 1500 m above field and margin, whatever the wind.
    EXPECT_NEAR(derived.GlideRatioToNext, 20, 0.01);
    EXPECT_NEAR(derived.GlideRatioToFinish, 20, 0.01);
  }
}

TEST_F(FinalGlideTest, AddsUpTheLegsThatRemain) {
  LayOut({At(0, 0), At(0, 40), At(20, 40), At(20, 10)});
  {
    // The braces end the lock before Hover computes with the new turn point.
    auto task_data = Task.Lock();
    task_data.State().ActiveTaskPoint = 2;
  }
  Conditions.MacCready = 2;
  Settings.FinishMinHeight = 400;
  const DerivedData derived = Hover(At(8, 40), 1500);

  // The finish needs 400 + 1225 m, so 1500 m is 125 m short at MacCready 2. At MacCready 0 the
  // same height leaves 148 m to spare.
  EXPECT_FALSE(derived.FinalGlide);
  // 40 km of the first leg and 8 km of the second are behind; 12 km and the last leg of 30 km
  // remain.
  EXPECT_NEAR(derived.TaskDistanceCovered, 48'000, 1);
  EXPECT_NEAR(derived.TaskDistanceToGo, 42'000, 1);
  EXPECT_NEAR(derived.NextAltitudeRequired, 300 + 12'000 * kSlopeAtTwo, 0.1);
  EXPECT_NEAR(derived.TaskAltitudeRequired, 400 + 42'000 * kSlopeAtTwo, 0.1);
  EXPECT_NEAR(derived.TaskAltitudeDifference0, 1100 - 42'000 * kBestSlope, 0.1);
  // 1050 s of cruise, and 175 s to climb back at 2 m/s the 350 m that the current leg costs.
  EXPECT_NEAR(derived.TaskTimeToGo, 42'000 / 40 + 12'000 * kSlopeAtTwo / 2, 0.1);

  Settings.FAIFinishHeight = true;
  {
    auto flight = Flight.Lock();
    flight.Derived().StartHeight = 1700;
  }
  // Recomputing directly keeps the position and needs no further fix. The finish height is now the
  // start height less 1000 m, so 700 m takes the place of 400 m.
  Glide.TaskStatistics.RecomputeTaskStatistics(Flight);
  EXPECT_NEAR(Derived().TaskAltitudeRequired, 700 + 42'000 * kSlopeAtTwo, 0.1);
}

TEST_F(FinalGlideTest, IsForcedWellAboveThePathAndLetGoWellBelowIt) {
  LayOut({At(0, 10), At(0, 20)});
  Settings.AutoForceFinalGlide = true;
  const double path = 300 + 20'000 * kBestSlope;
  // The order matters, as each state follows from the one before. At 110 m below the path the
  // glide stays forced only because 130 m above had forced it, and at 0 it stays released.
  for (const auto& [above, forced] : {std::pair{110, false}, {130, true}, {-110, true}, {-130, false}, {0, false}}) {
    EXPECT_EQ(Stay(At(0, 0), path + above).FinalGlide, forced) << above;
  }
  EXPECT_EQ(Count(Event::FlightModeFinalGlide), 1u);
  EXPECT_EQ(Count(Event::FlightModeCruise), 1u);
}

TEST_F(FinalGlideTest, WarnsOnceOfARidgeInTheWay) {
  RaiseRidge();
  GoTo(At(0, 30), 0);
  // In still air the glide passes the foot of the ridge at 1473 m but is down to 1383 m at its far
  // side, below the crest. From 2000 m it would still have 1683 m there.
  const auto warning = Stay(At(0, 0), 1700).TerrainWarningPosition;
  ASSERT_TRUE(warning);
  // A raster cell of 0.005 degrees is about 556 m of latitude.
  EXPECT_TRUE(IsNear(*warning, At(0, 10), 556)) << "within a cell of the foot of the ridge";
  EXPECT_FALSE(Hover(At(0, 0), 2000).TerrainWarningPosition);

  GoTo(At(0, -20), 0);
  EXPECT_FALSE(Hover(At(0, 9), 1400).TerrainWarningPosition) << "the ridge is behind";
  // The 60 fixes of Stay raise the event once, not once each.
  EXPECT_EQ(Count(Event::FlightModeFinalGlideTerrain), 1u);
}

TEST_F(FinalGlideTest, FootprintEndsAtTheSafetyHeightHoweverFarThatIs) {
  Settings.FinalGlideTerrain = true;
  SetWind(10, 0);
  const DerivedData derived = Hover(At(0, 0), 700);
  // 500 m of the 700 m may be used. They last 659 s at 33 m/s, which is 15.2 km against the wind,
  // and 730 s at 30 m/s, which is 29.2 km with it.
  EXPECT_TRUE(IsNear(derived.GlideFootprint[0], At(0, 0.5 * 23 / 0.75818), 5));
  EXPECT_TRUE(IsNear(derived.GlideFootprint[10], At(0, -0.5 * 40 / 0.68487), 5)) << "far off the screen";
}

TEST_F(FinalGlideTest, AutomaticMacCreadySpendsTheHeightOverAllLegs) {
  {
    auto flight = Flight.Lock();
    flight.Derived().AutoMacCready = true;
  }
  LayOut({At(0, 5), At(25, 5)});
  // Both legs count, 5 km and 25 km. Height for the active leg alone would give a far higher
  // setting.
  Stay(At(0, 0), 300 + 30'000 * kSlopeAtTwo);
  EXPECT_NEAR(Conditions.MacCready, 2, 0.05);

  Glide.Statistics.AddThermalClimb(3);
  Settings.AutoMcMode = AutoMacCreadyMode::Both;
  // Height is plentiful here, and the setting comes from the climb of 3 m/s instead.
  Stay(At(0, 0), 5000);
  EXPECT_NEAR(Conditions.MacCready, 3, 0.01);

  {
    auto task_data = Task.Lock();
    task_data.State().ActiveTaskPoint = 1;
  }
  Stay(At(5, 5), 300 + 20'000 * kSlopeAtTwo);
  EXPECT_NEAR(Conditions.MacCready, 2, 0.05);
}

TEST_F(FinalGlideTest, MacCreadyForASlopeInterpolatesBetweenHalfSteps) {
  const auto polar = Glide.Polar.Get();
  const GlidePolar unlimited(polar->Glider(), 0, 1, GlidePolar::kSpeedLimit);
  const GlidePolar capped(polar->Glider(), 0, 1, 42);
  // 41 m/s at MacCready 2.5; the capped polar flies no faster than that however high the setting.
  const double slope_at_two_and_a_half = 1.25271 / 41;
  // The cases hold references, so the three polars must outlive the table.
  const struct {
    const char* Name;
    const GlidePolar& Polar;
    double Slope, MacCready;
  } cases[] = {{"flatter than the best glide", *polar, 0.02, 0},
               {"at the best glide", *polar, kBestSlope, 0},
               {"at MacCready 2", *polar, kSlopeAtTwo, 2},
               {"halfway to 2.5", *polar, (kSlopeAtTwo + slope_at_two_and_a_half) / 2, 2.25},
               {"steeper than any setting", unlimited, 0.1, 10},
               {"past the top speed", capped, 0.1, 2.5}};
  const GlideLeg legs[] = {{10'000, 0}, {5'000, 90}};
  for (const auto& test : cases) {
    EXPECT_NEAR(MacCreadyForGlideSlope(test.Polar, legs, test.Slope), test.MacCready, 1e-3) << test.Name;
  }
}

TEST_F(FinalGlideTest, AutomaticMacCreadyEndsASprintAtItsStartHeight) {
  GoTo(At(0, 300), 0);
  Task.OlcEnabled = true;
  // 702 m above the start height with 600 s of the 9000 s left allow 1.17 m/s of sink. That covers
  // the 1.16711 of 40 m/s but not the 1.25271 of 41 m/s.
  DerivedData derived{.AutoMacCready = true, .NavAltitude = 1000 + 600 * 1.17, .ValidStart = true, .StartHeight = 1000};
  for (int fix = 0; fix < 60; ++fix) Glide.MacCreadyControl.AutoMacCready({.FixTime = 9000 - 600}, derived);
  EXPECT_NEAR(Conditions.MacCready, 2.2, 0.01) << "the highest setting for 40 m/s";
}

TEST_F(FinalGlideTest, SpeedsOfAFlightByTheBook) {
  Conditions.MacCready = 2;
  Settings.SafetyAltitudeArrival = 1500;
  LayOut({At(0, 0), At(0, 60), At(60, 60)});
  ScriptedFlight flight = Launch(At(0, -0.2));
  flight.FlyTo(At(0, 0), 40);
  // Each round loses 280 m in 240 s of cruise and regains it in 140 s of climb. As the height
  // evens out, the corrected speed equals the plain one, and 48 km of the 60 km leg leave the leg
  // speed equal too.
  for (int climb = 0; climb < 5; ++climb) flight.Straight(240, 0, 40, -1.16711).Circle(140, 25, 2);
  Fly(flight);

  // 9600 m in each 380 s.
  const DerivedData derived = Derived();
  EXPECT_NEAR(derived.TaskSpeed, 25.26, 0.1);
  EXPECT_NEAR(derived.TaskSpeedCorrected, 25.26, 0.1);
  EXPECT_NEAR(derived.LegSpeed, 25.26, 0.1);
  EXPECT_NEAR(Glide.TaskStatistics.EstimateAchievedMacCready(flight.Fixes().back(), derived), 2.05, 0.06);

  Fly(flight.Straight(300, 0, 30));
  EXPECT_NEAR(Derived().TaskSpeedInstantaneous, 30, 0.2);
}

TEST_F(FinalGlideTest, DegenerateTasksAndGalesGiveFiniteAndCautiousNumbers) {
  for (const bool area_task : {false, true}) {
    // A new computer for each pass keeps the first flight out of the second.
    TestTask computer;
    computer.LayOut({At(0, 0), At(0, 0), At(0, 0), At(0, 3), At(0, 3)});
    {
      auto task_data = computer.Task.Lock();
      task_data.State().AatEnabled = area_task;
      task_data.State().TaskPoints[2].AatCircleRadius = 0;
    }
    computer.Task.RecalculateTask();
    computer.Settings.FinalGlideTerrain = true;
    {
      auto flight = computer.Flight.Lock();
      flight.Derived().AutoMacCready = true;
    }
    ScriptedFlight flight = computer.Launch(At(0, -1));
    computer.FlyThrough(flight, {At(0, 0.1), At(0, -0.1), At(0, 0)});

    computer.SetWind(80, 0);
    const DerivedData derived = computer.Hover(At(0, 0), 3000);
    // Against 80 m/s of head wind even 3000 m must not count as enough for 3 km.
    EXPECT_LT(derived.TaskAltitudeDifference, 0);
    EXPECT_LT(derived.TaskAltitudeDifference0, 0);
    // One sum is enough, since a NaN or an infinity in any term makes the whole sum not finite.
    EXPECT_TRUE(std::isfinite(derived.TaskSpeed + derived.TaskSpeedCorrected + derived.TaskSpeedInstantaneous +
                              derived.TaskDistanceCovered + derived.TaskTimeToGo + derived.GlideRatioToNext +
                              derived.GlideRatioToFinish + derived.AatTargetSpeed + derived.BestCruiseTrack +
                              derived.GlideFootprint[3].Latitude + computer.Conditions.MacCready));
  }
}

struct AbortTest : FinalGlideTest {
  AbortTest() {
    // These points become waypoints 0, 1 and 2, which is how the tests recognise the resumed task.
    LayOut({At(100, 0), At(100, 50), At(150, 50)});
    {
      auto task_data = Task.Lock();
      task_data.State().ActiveTaskPoint = 1;
    }
  }

  int Airport(double east, double north, double altitude = 0) {
    return AddWaypoint("Airport", At(east, north), altitude, kAirportFlag);
  }
  int Field(double east, double north) { return AddWaypoint("Field", At(east, north), 0, kLandpointFlag); }
};

TEST_F(AbortTest, ListsAirportsInReachElseEveryLandableAndResumesTheTask) {
  const int field = Field(2, 0), high = Airport(0, -10, 600), low = Airport(-20, 0), far = Airport(0, -80);
  {
    auto task_data = Task.Lock();
    task_data.State().AatEnabled = true;
  }
  Conditions.MacCready = 3;
  Task.SetTaskAbortMode(AbortRequest::Toggle);
  EXPECT_EQ(Conditions.MacCready, 0);

  const DerivedData derived = Hover(At(0, 0), 1500);
  // The order follows the arrival height, not the distance: the low airport is 20 km away but
  // leaves 747 m, the high one at 10 km only 373 m. The field is nearer than both and is left out
  // while an airport is in reach.
  EXPECT_EQ(Points(), (std::vector{low, high}));
  EXPECT_NEAR(derived.TaskAltitudeDifference, 1200 - 20'000 * kBestSlope, 0.1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Closest Airfield Changed!"});

  Hover(At(0, 0), 600);
  // From 600 m the nearest airports need 753 m and 1127 m, so none is in reach and all landables
  // are listed. The field needs only 345 m.
  EXPECT_EQ(Points(), (std::vector{field, low, high, far}));
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0) << "the field in reach, not the airfield out of it";
  }
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Closest Airfield Changed!"});
  Task.GoToWaypoint(high);
  Hover(At(0, 0), 600);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 0) << "nor the pilot's choice while it is out of reach";
  }

  // The task is already aborted here, so a second abort must not store the landing list over the
  // saved task.
  Task.SetTaskAbortMode(AbortRequest::Abort);
  Task.SetTaskAbortMode(AbortRequest::Resume);
  EXPECT_EQ(Points(), (std::vector{0, 1, 2}));
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 1);
    EXPECT_TRUE(task_data.State().AatEnabled);
  }
}

TEST_F(AbortTest, LeavesOutWhatARidgeHidesAndKeepsHomeAndThePilotsChoice) {
  RaiseRidge();
  // Height alone would do, as 18 km need 708 m, but the glide would meet the ridge below 1300 m.
  Airport(0, 18);
  const int open = Airport(0, -25), home = Field(30, 0), choice = Field(-30, 0);
  Settings.HomeWaypoint = home;
  Task.SetTaskAbortMode(AbortRequest::Abort);
  Task.GoToWaypoint(choice);
  Hover(At(0, 0), 1500);
  EXPECT_EQ(Points(), (std::vector{open, home, choice}));
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 2);
  }

  // Thirteen airports are now in reach, and home and the choice must keep their places behind the
  // first eight.
  for (int index = 1; index <= 12; ++index) Airport(0, -index);
  Hover(At(0, 0), 1500);
  EXPECT_EQ(Points().at(8), home);
  EXPECT_EQ(Points().at(9), choice);
  {
    const auto task_data = Task.Lock();
    EXPECT_EQ(task_data.State().ActiveTaskPoint, 9);
  }
}

TEST_F(AbortTest, ATaskLoadedMeanwhileIsTheOneResumed) {
  const std::string path = Folder.GetDataPath("a.tsk");
  Task.SaveTaskFile(path);
  // The running task must differ from the saved file, or the resumed points could not show which
  // of the two came back.
  SetTask({2, Airport(0, 5)});
  Task.SetTaskAbortMode(AbortRequest::Abort);
  Task.LoadTaskFile(path);
  Hover(At(0, 0), 1500);
  Task.SetTaskAbortMode(AbortRequest::Resume);
  EXPECT_EQ(Points(), (std::vector{0, 1, 2}));
}

}  // namespace
}  // namespace orvane
