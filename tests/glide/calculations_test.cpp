/*
 * Flies scripted and recorded flights through the whole glide computer, fix by fix, and checks the
 * events and derived values that result. A script extends its own track, Fly passes on the fixes
 * not yet flown, and Derived and TimesOf then show the outcome. The fixture is also the computer's
 * fix listener, so it sees what would be logged and how often the voice is updated. Expected
 * numbers follow from the script's speeds, climb rates and durations; the field flights are held
 * against a separate model and a separate count of climbs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "glide/fix_listener.h"
#include "glide/flight/filters.h"
#include "glide/persist/record_blocks.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/test_glide.h"
#include "support/test_terrain.h"
#include "util/geometry.h"

namespace orvane {
namespace {

using Event = GlideComputerEvent;
using Times = std::vector<double>;

constexpr GeoPoint kAirfield{51, 7};
constexpr double kStart = 36'000;

struct CalculationsTest : testing::Test, TestGlide, FixListener {
  // Registers the fixture itself, so Logged and Voiced fill while a test flies.
  CalculationsTest() { Glide.Calculations.SetFixListener(this); }
  void LogFlightFix(const SensorData& sensor) override { Logged.push_back(sensor.FixTime); }
  void UpdateVoiceAnnouncer(const SensorData&, const DerivedData&) override { ++Voiced; }

  void SetGround(double height) {
    Terrain.SetRaster(MakeRaster({6, 50, 8, 52}, 0.1, [=](GeoPoint) { return height; }));
  }

  /// Flies the script's new fixes as the instruments would have changed them.
  template <typename Change>
  void FlyWith(Change change) {
    for (SensorData fix : Script.TakeNewFixes()) {
      change(fix);
      Fly(fix);
    }
  }

  ScriptedFlight Script{kAirfield, 100, kStart};
  Times Logged;
  int Voiced = 0;
};

// Twenty fixes on the ground end at kStart + 20, so the eleventh fast one is at 31. The flight
// goes on to 120, which makes 89 s. The sixtieth slow fix is at 180, and the flight time then
// stands at 149 however long the glider waits.
TEST_F(CalculationsTest, TakesOffOnTheEleventhFastFixAndLandsOnTheSixtiethSlowOne) {
  Fly(Script.Stand(20));
  EXPECT_TRUE(Derived().OnGround);
  Fly(Script.Straight(100, 90, 30));
  EXPECT_EQ(TimesOf(Event::Takeoff), Times{kStart + 31});
  EXPECT_EQ(Derived().TakeoffTime, kStart + 31);
  EXPECT_EQ(Derived().FlightTime, 89);
  EXPECT_FALSE(Derived().OnGround);

  Fly(Script.Stand(200));
  EXPECT_EQ(TimesOf(Event::Landing), Times{kStart + 180});
  EXPECT_EQ(Derived().FlightTime, 149);
  EXPECT_TRUE(Derived().OnGround);
}

TEST_F(CalculationsTest, NeitherHoveringInWaveNorLosingTheFixIsALanding) {
  SetGround(100);
  // Flying at 25 m/s into a wind of 25 m/s leaves no ground speed. Only the height above the known
  // terrain tells this from standing on the ground.
  Fly(Script.TakeOff(0, 1000).Wind(25, 0).Straight(200, 0, 25));
  EXPECT_TRUE(Derived().Flying);
  Terrain.SetRaster(nullptr);
  Script.Straight(200, 0, 25);
  // Now there is no terrain to judge by, and the missing fix must itself prevent a landing.
  FlyWith([](SensorData& fix) { fix.NoFix = true; });
  EXPECT_TRUE(TimesOf(Event::Landing).empty());
}

TEST_F(CalculationsTest, SetsQnhOnceFromTheTerrain) {
  SetGround(140);
  // Nineteen fixes on the ground are one too few; the twentieth sets the pressure.
  Fly(Script.WithAirData().Stand(19));
  EXPECT_EQ(Conditions.Qnh, 1013.2);
  Fly(Script.Stand(1));
  // The altimeter read 40 m low, at about 8.4 m to the hectopascal.
  EXPECT_NEAR(Conditions.Qnh, 1013.2 + 4.75, 0.1);
  Conditions.Qnh = 1000;
  // A second landing and a minute's wait must not overwrite the pressure set by hand.
  Fly(Script.TakeOff(0, 400).Land().Stand(60));
  EXPECT_EQ(Conditions.Qnh, 1000);
}

TEST_F(CalculationsTest, MeasuresAThermalFromWhereTheTurningBeganAndEnded) {
  Fly(Script.TakeOff(90, 700).Straight(100, 90, 25, -1));
  const double entry = Script.Time();
  Fly(Script.Circle(200, 25, 2));
  // The mode changes only after 17 s of circling, though the gain below is counted from the first
  // turning fix.
  EXPECT_EQ(TimesOf(Event::FlightModeClimb), Times{entry + 17});
  DerivedData derived = Derived();
  EXPECT_NEAR(derived.Average30s, 2, 1e-6);
  EXPECT_NEAR(derived.AverageThermal, 2, 1e-6);
  // From entry + 1 to entry + 200 are 199 s at 2 m/s.
  EXPECT_NEAR(derived.ThermalGain, 398, 1e-6);
  EXPECT_NEAR(derived.BankAngle, 38.7, 0.2);
  EXPECT_EQ(derived.PredictedPosition, Script.Position());
  // The glider is now at 1000, and 30 s more at 2 m/s bring 60. While it circles, the predicted
  // position stays where it is.
  EXPECT_NEAR(derived.PredictedAltitude, 1060, 1e-3);

  Fly(Script.Straight(100, 90, 25, -1));
  EXPECT_EQ(TimesOf(Event::FlightModeCruise), Times{entry + 221});
  derived = Derived();
  // Cruise is recognised at entry + 221, but the thermal is taken from entry + 1, at 602 m, to
  // entry + 205, at 995 m. That is 204 s and 393 m; the descent up to the moment of recognition is
  // left out.
  EXPECT_EQ(derived.LastThermalTime, 204);
  EXPECT_NEAR(derived.LastThermalGain, 393, 1e-6);
  EXPECT_NEAR(Glide.Statistics.MeanThermalClimb(), 393.0 / 204, 1e-6);
  // The lowest point is the eleventh fix of the take-off, 33 m up at 3 m/s from the airfield at
  // 100.
  EXPECT_NEAR(derived.MaxHeightGain, 1000 - 133, 1e-6);
  EXPECT_NEAR(derived.PercentCircling, 100.0 * 187 / 590, 0.5);
  EXPECT_NEAR(derived.GlideRatio, 25, 0.1);
  EXPECT_NEAR(derived.CruiseGlideRatio, 25, 0.1);
  EXPECT_NEAR(ComputeDistance(derived.PredictedPosition, Script.Position()), 30 * 25, 0.1);
}

// Ten seconds of circling are too short to count as a climb. Once a climb is on, twelve straight
// seconds between circles do not end it, so both circles belong to one.
TEST_F(CalculationsTest, ATurnIsNoClimbAndACentringMoveNoCruise) {
  Fly(Script.TakeOff(0, 700).Circle(10, 25, 0).Straight(60, 180, 25));
  EXPECT_TRUE(TimesOf(Event::FlightModeClimb).empty());
  Fly(Script.Circle(40, 25, 1, -18).Straight(12, 180, 25).Circle(40, 25, 1, -18));
  EXPECT_EQ(TimesOf(Event::FlightModeClimb).size(), 1);
  EXPECT_TRUE(TimesOf(Event::FlightModeCruise).empty());
}

// The switch does nothing until its setting is on, and with both signals given cruise wins. A
// replay ignores it again, even with the setting on.
TEST_F(CalculationsTest, TheCirclingSwitchActsAtOnceAndCruiseWins) {
  const auto circling_with = [&](bool climb, bool cruise) {
    Script.Straight(1, 0, 30);
    FlyWith([&](SensorData& fix) { fix.ExternalClimbTrigger = climb, fix.ExternalCruiseTrigger = cruise; });
    return Derived().Circling;
  };
  Fly(Script.TakeOff(0, 700));
  EXPECT_FALSE(circling_with(true, false));
  Settings.EnableExternalTriggerCruise = true;
  EXPECT_TRUE(circling_with(true, false));
  EXPECT_FALSE(circling_with(true, true));
  State.IsReplayRunning = true;
  EXPECT_FALSE(circling_with(true, false));
}

TEST_F(CalculationsTest, FindsHeadingAndAirspeedThroughTheWind) {
  // Set by hand, so that the wind placed in the shared data below is the one used.
  Settings.AutoWind = WindSource::Manual;
  {
    auto flight = Flight.Lock();
    flight.Derived().WindSpeed = 10;
    flight.Derived().WindBearing = 270;
  }
  Fly(Script.Wind(10, 270).TakeOff(0, 700).Straight(5, 340, 45.08));
  const DerivedData derived = Derived();
  const double best_speed = Glide.Polar.Get()->BestGlideSpeed();
  EXPECT_NEAR(derived.Heading, 340, 1e-6);
  // The script flies at 45.08, which is cut to 45.0 and not rounded to 45.1.
  EXPECT_NEAR(derived.TrueAirspeedEstimate, 45, 1e-6) << "in whole tenths";
  // The height that slowing to the speed of best glide would yield; 19.62 is twice the
  // acceleration of gravity.
  EXPECT_NEAR(derived.EnergyHeight, (45 * 45 - best_speed * best_speed) / 19.62, 1e-6);
}

TEST_F(CalculationsTest, AirDataGiveNettoSpeedToFlyAndAMeasuredPolar) {
  const auto polar = Glide.Polar.Get();
  // The speed at which a tangent from the given climb rate touches the polar's parabola.
  const auto tangent = [&](double climb) { return std::sqrt((polar->C() - climb) / polar->A()); };
  // The glider's own sink at 35 m/s and 1.5 m/s more, so the air itself is sinking at 1.5.
  const double sink = polar->SinkRateAtLoad(35) - 1.5;
  Conditions.MacCready = 1;
  Fly(Script.WithAirData().TakeOff(0, 1500).Straight(60, 0, 35, sink));
  const DerivedData derived = Derived();
  EXPECT_NEAR(derived.NettoVario, -1.5, 1e-6);
  EXPECT_NEAR(derived.NettoAverage30s, -1.5, 1e-6);
  EXPECT_NEAR(derived.Average30s, sink, 1e-6);
  EXPECT_NEAR(derived.VarioGlideRatio, 35 / -sink, 1e-3);
  // MacCready 1 and the air's sink of 1.5 add up to 2.5.
  EXPECT_NEAR(derived.SpeedToFly, tangent(2.5), 1);
  // Samples are filed by whole metres a second, and the take-off has left none at 35.
  EXPECT_EQ(derived.PolarSampleCount[35], 60);
  EXPECT_NEAR(derived.PolarSinkSum[35], 60 * sink, 1e-6);

  Settings.BlockSpeedToFly = true;
  Fly(Script.Straight(30, 0, 35, sink));
  // Block speeds follow the MacCready setting alone, so the sinking air no longer counts.
  EXPECT_NEAR(Derived().SpeedToFly, tangent(1), 1);
  Fly(Script.Straight(2, 0, 35, 3));
  EXPECT_EQ(Derived().SpeedToFly, polar->MinSinkSpeed());
}

TEST_F(CalculationsTest, AReplayIgnoresTheInstrumentsOnThePanel) {
  State.IsReplayRunning = true;
  Script.TakeOff(0, 700);
  FlyWith([](SensorData& fix) { fix.VarioRate = fix.NettoRate = 0; });
  // The zeros from the panel are passed over and the 3 m/s comes from the altitudes. Netto is
  // higher still, because the glider's own sink is added back.
  EXPECT_NEAR(Derived().Vario, 3, 1e-6);
  EXPECT_GT(Derived().NettoVario, 3);
}

// Time and altitude run on from one rate to the next, and 120 s are enough to fill the 30 s
// average anew.
TEST_F(CalculationsTest, AveragesHoldAtAnyRateOfFixes) {
  SensorData fix = Script.Straight(1, 0, 30).Fixes().back();
  for (const double step : {0.25, 1.0, 3.0}) {
    for (double flown = 0; flown < 120; flown += step) {
      fix.FixTime += step;
      fix.GpsAltitude += 1.5 * step;
      Fly(fix);
    }
    EXPECT_NEAR(Derived().Average30s, 1.5, 0.11) << step;
  }
}

TEST_F(CalculationsTest, ARepeatedTimeEndsThePassEarly) {
  Fly(Script.TakeOff(0, 700));
  SensorData fix = Script.Fixes().back();
  fix.GpsAltitude = 800;
  const int voiced = std::exchange(Voiced, 0);
  // One update for each second of the climb from 100 to 700 at 3 m/s.
  EXPECT_EQ(voiced, 200);
  EXPECT_FALSE(Fly(fix));
  // The altitude is still taken over; the pass stops before it reaches the voice.
  EXPECT_EQ(Derived().NavAltitude, 800);
  EXPECT_EQ(Voiced, 0);
}

TEST_F(CalculationsTest, TimeGoingBackBeginsAnotherFlightWithoutAFalseClimb) {
  Fly(Script.TakeOff(0, 700).Circle(100, 25, 2).Straight(60, 0, 30));
  ASSERT_GT(Glide.Statistics.MeanThermalClimb(), 0);

  // Begins at the same time as the first flight but at 2000, so a vario computed across the break
  // would show a huge climb.
  ScriptedFlight again(kAirfield, 2000, kStart);
  Fly(again.Straight(6, 0, 30));
  const DerivedData derived = Derived();
  EXPECT_EQ(Glide.Statistics.MeanThermalClimb(), 0);
  EXPECT_EQ(derived.MaxHeightGain, 0);
  // The first of the six fixes begins the flight, and five seconds follow it.
  EXPECT_EQ(derived.FlightTime, 5);
  EXPECT_NEAR(derived.Vario, 0, 1e-6);
  EXPECT_NEAR(derived.Average30s, 0, 0.01);
}

TEST_F(CalculationsTest, RecordsEachSeriesAtItsOwnPace) {
  Settings.LoggerTimeStepCruise = 10;
  Settings.LoggerTimeStepCircling = 2;
  // The argument has already extended the script, but its fixes are flown only inside, after both
  // counts are taken. The result is what that stretch alone has added.
  const auto count_while = [&](ScriptedFlight& flown) {
    const auto trail = Glide.Trail.Newest().size();
    Logged.clear();
    Fly(flown);
    return std::pair(Logged.size(), Glide.Trail.Newest().size() - trail);
  };
  using Counts = std::pair<std::size_t, std::size_t>;
  Fly(Script.Stand(10));
  EXPECT_EQ(count_while(Script.Stand(100)), Counts(10, 0));
  Fly(Script.TakeOff(0, 400));
  // In 600 s of cruise the log takes a fix every 10 s and the trail one every 5 s. The circling
  // below gives one every 2 s and one every second.
  EXPECT_EQ(count_while(Script.Straight(600, 0, 30)), Counts(60, 120));
  // Forty seconds put the computer in climb mode first, so that the next count holds circling
  // fixes only.
  Fly(Script.Circle(40, 25, 1));
  EXPECT_EQ(count_while(Script.Circle(100, 25, 1)), Counts(50, 100));
  // Once a minute from the take-off, 90 s into the climb: 830 s of flight. None twice after the wait on the ground.
  EXPECT_EQ(Glide.Statistics.Fits().Altitudes.Count, 14);

  Fly(Script.Circle(1000, 25, 1));
  const auto trail = Glide.Trail.Newest();
  // The trail keeps its newest 1000 points, so the oldest is 999 s back.
  ASSERT_EQ(trail.size(), 1000);
  EXPECT_EQ(trail.front().Time, Script.Time() - 999);
  EXPECT_EQ(trail.back().Position, Script.Position());
}

TEST_F(CalculationsTest, LogsAFastReceiverOnceASecondAlsoAfterAGap) {
  Settings.LoggerTimeStepCruise = 1;
  Fly(Script.Stand(10));
  SensorData fix = Script.Fixes().back();
  Logged.clear();
  // Ten fixes a second from 20 s to 26 s, then nothing until 40 s; and five a second on to 46 s.
  for (int tenth = 200; tenth < 260; ++tenth) {
    fix.FixTime = kStart + tenth / 10.0;
    Fly(fix);
  }
  for (int fifth = 200; fifth < 230; ++fifth) {
    fix.FixTime = kStart + fifth / 5.0;
    Fly(fix);
  }
  Times seconds;
  // Rounded down, since it matters only that each second is logged once and not which of its fixes
  // was taken.
  for (const double time : Logged) seconds.push_back(std::floor(time) - kStart);
  EXPECT_EQ(seconds, (Times{20, 21, 22, 23, 24, 25, 40, 41, 42, 43, 44, 45}));
}

TEST_F(CalculationsTest, LogsTheFinishCloselyAndShowsItsResultsAfterLanding) {
  const GeoPoint finish{51.2, 7};
  Settings.StartLine = GateType::Cylinder;
  Settings.FinishLine = GateType::Cylinder;
  Settings.LoggerTimeStepCruise = 60;
  Settings.HomeWaypoint = AddWaypoint("Home", kAirfield, 100);
  SetTask({Settings.HomeWaypoint, AddWaypoint("Finish", finish, 100)});
  Fly(Script.TakeOff(0, 1000).FlyTo(finish, 30, -0.5).Straight(120, 0, 30));
  ASSERT_EQ(TimesOf(Event::TaskFinish).size(), 1);
  const double finish_time = TimesOf(Event::TaskFinish)[0];
  // The cruise interval of 60 s would log one fix here at most.
  EXPECT_EQ(std::ranges::count_if(Logged, [&](double time) { return time >= finish_time && time < finish_time + 5; }),
            5);

  // This climb comes after the finish and must not appear in the results, so the last thermal gain
  // stays 0. The flight time and the distance home do go on.
  Fly(Script.Circle(100, 25, 5).Straight(30, 0, 30).Land());
  const DerivedData derived = Derived();
  EXPECT_FALSE(derived.Flying);
  EXPECT_TRUE(derived.ValidFinish);
  EXPECT_EQ(derived.LastThermalGain, 0);
  EXPECT_EQ(derived.FlightTime, TimesOf(Event::Landing).at(0) - TimesOf(Event::Takeoff).at(0));
  EXPECT_NEAR(derived.HomeDistance, ComputeDistance(kAirfield, Script.Position()), 0.1);
}

TEST_F(CalculationsTest, AGaleLeavesEveryResultFiniteAndHomeOutOfReach) {
  Settings.AutoWind = WindSource::Manual;
  Settings.FinalGlideTerrain = true;
  SetTask({AddWaypoint("Home", kAirfield, 100)});
  {
    auto flight = Flight.Lock();
    flight.Derived().WindSpeed = 80;
    flight.Derived().AutoMacCready = true;
  }
  // The wind is more than three times the circling airspeed, so no heading makes way against it.
  Script.Wind(80, 0).TakeOff(0, 3000).Circle(60, 25, 1);
  FlyWith([](SensorData& fix) { fix.LoadFactor = -1; });
  EXPECT_LT(Derived().NextAltitudeDifference, 0);
  EXPECT_LT(Derived().TaskAltitudeDifference, 0);
  EXPECT_TRUE(DecodeDerivedData(EncodeDerivedData(Derived())));
}

TEST(GlideRatioFilter, PassesThroughLevelFlightAndStaysWithinItsLimits) {
  EXPECT_EQ(ClampGlideRatio(-2000), 999);
  EXPECT_EQ(ClampGlideRatio(0.5), 1);
  EXPECT_EQ(ClampGlideRatio(-0.5), -1);
  // Ratios are blended as their inverses. One in 40 is 0.025 and a climb of 2.5 in 100 is -0.025,
  // which average to level flight and so to the limit. With a climb of 7.5 the mean is -0.025, or
  // -40. No distance leaves the old ratio as it was.
  EXPECT_EQ(FilterGlideRatio(40, 100, -2.5, 0.5), 999);
  EXPECT_EQ(FilterGlideRatio(40, 0, 10, 0.5), 40);
  EXPECT_DOUBLE_EQ(FilterGlideRatio(40, 100, -7.5, 0.5), -40);
}

struct FieldFlight {
  const char* Name;
  double Climbs;
  double PercentCircling;
  double HeightGain;
};

TEST(FieldFlights, AgreeWithAnIndependentModel) {
  for (const FieldFlight& expected :
       {FieldFlight{"flights/olsztyn.igc", 43, 31, 1287}, FieldFlight{"flights/new_zealand.igc", 48, 34, 1420}}) {
    SCOPED_TRACE(expected.Name);
    const auto path = FieldDataPath(expected.Name);
    if (!path) GTEST_SKIP() << "no field data";
    TestGlide computer;
    computer.Fly(ReadIgcFlight(*path).Fixes);
    const DerivedData derived = computer.Derived();
    EXPECT_EQ(computer.TimesOf(Event::Takeoff).size(), 1);
    // A fifth of the climbs, five points of circling and a fiftieth of the height are allowed,
    // since the two models need not draw the line of a climb alike.
    EXPECT_NEAR(computer.TimesOf(Event::FlightModeClimb).size(), expected.Climbs, 0.2 * expected.Climbs);
    EXPECT_NEAR(derived.PercentCircling, expected.PercentCircling, 5);
    EXPECT_NEAR(derived.MaxHeightGain, expected.HeightGain, 0.02 * expected.HeightGain);
    EXPECT_TRUE(DecodeDerivedData(EncodeDerivedData(derived)));
  }
}

/// The climbs of more than a minute in the fixes alone: a climb is where the track turns by more than 100 degrees in
/// the 20 s around a fix, and ends higher than it began.
int CountClimbs(const std::vector<SensorData>& fixes) {
  constexpr int kHalfWindow = 10;
  constexpr double kTurnInWindow = 100;
  constexpr double kShortestClimb = 60;
  // A running total of signed turns, so the net turn in a window is one subtraction. The first two
  // entries stay 0, because a change of bearing takes three fixes.
  std::vector<double> turned(fixes.size(), 0);
  for (std::size_t i = 2; i < fixes.size(); ++i) {
    const double before = ComputeBearing(fixes[i - 2].FixPosition, fixes[i - 1].FixPosition);
    const double after = ComputeBearing(fixes[i - 1].FixPosition, fixes[i].FixPosition);
    // Wrapped, so that going from 350 to 10 degrees adds 20 and does not take away 340.
    turned[i] = turned[i - 1] + WrapAngle180(after - before);
  }
  int climbs = 0;
  std::optional<std::size_t> began;
  // Starting half a window in and testing by addition keeps both ends of the window within the
  // fixes.
  for (std::size_t i = kHalfWindow; i + kHalfWindow < fixes.size(); ++i) {
    const bool turning = std::abs(turned[i + kHalfWindow] - turned[i - kHalfWindow]) > kTurnInWindow;
    if (turning && !began) began = i;
    if (turning || !began) continue;
    // Reads where the turning began and clears it in one step, ready for the next climb. Turning
    // that is still going on when the loop ends is not counted.
    const SensorData &start = fixes[*std::exchange(began, std::nullopt)], &end = fixes[i];
    climbs += end.FixTime - start.FixTime > kShortestClimb && end.GpsAltitude > start.GpsAltitude;
  }
  return climbs;
}

TEST(FieldFlights, TheChartsCountTheClimbsThatTheFlightHad) {
  for (const char* name : {"flights/olsztyn.igc", "flights/new_zealand.igc"}) {
    SCOPED_TRACE(name);
    const auto path = FieldDataPath(name);
    if (!path) GTEST_SKIP() << "no field data";
    const IgcFlight flight = ReadIgcFlight(*path);
    TestGlide computer;
    computer.Fly(flight.Fixes);
    const double climbs = CountClimbs(flight.Fixes);
    const FlightFits fits = computer.Glide.Statistics.Fits();
    // The computer recognises climbs by its own rules, so the counts need agree only to 15
    // percent.
    EXPECT_NEAR(fits.ThermalClimbs.Count, climbs, 0.15 * climbs);
    EXPECT_NEAR(fits.ClimbStarts.Count, climbs, 0.15 * climbs) << "the bases of the same climbs";
  }
}

}  // namespace
}  // namespace orvane
