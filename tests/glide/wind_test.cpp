/*
 * Flies scripted flights through a known wind and checks that the estimators recover it. A
 * ScriptedFlight supplies the fixes; the whole computer writes its estimate into a DerivedData,
 * while the bare analyser hands its estimates back directly. Further tests work the weighting of
 * stored winds out by hand, covering height, age, quality and winds set by the pilot. One test
 * replays a recorded flight and is skipped when the field data is absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glide/wind/wind_computer.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/scripted_flight.h"
#include "support/test_core.h"
#include "support/test_glide.h"
#include "util/geometry.h"

namespace orvane {
namespace {

// Derived is both input and output: the computer takes the circling state from it and leaves its
// estimate there, so the result of one fix is in place when the next one arrives.
struct Wind : testing::Test {
  void ExpectWind(double speed, double bearing) const {
    EXPECT_NEAR(Derived.WindSpeed, speed, 1);
    // The difference is wrapped before the comparison, so 359 against an expected 0 is off by 1
    // degree, not by 359.
    EXPECT_NEAR(WrapAngle180(Derived.WindBearing - bearing), 0, 10) << "for " << speed << " m/s from " << bearing;
  }

  void FlyZigZags(ScriptedFlight& flight, int legs, double swing) {
    // leg % 3 - 1 runs through -1, 0 and 1: a swing of 45 gives -5, 40 and 85 degrees in turn, and
    // a swing of 0 keeps every leg on 40.
    for (int leg = 0; leg < legs; ++leg) flight.Straight(20, 40 + (leg % 3 - 1) * swing, 30);
    for (const SensorData& fix : flight.TakeNewFixes()) Computer->EstimateZigZagWind(fix, Derived, 20);
  }

  void Restart() {
    Computer.emplace(Core.Settings, Core.Flight);
    Derived = {.Flying = true};
  }

  void SetUp() override {
    // Chosen before Restart, so that the computer is built with the setting already in place.
    Core.Settings.AutoWind = WindSource::Both;
    Restart();
  }

  // Declared ahead of Computer, so it exists before the computer that is built from its settings
  // and flight, and is destroyed after it.
  TestCore Core;
  std::optional<WindComputer> Computer;
  DerivedData Derived;
};

TEST_F(Wind, IsFoundFromCirclesWhereverTheyBegin) {
  for (const double speed : {2, 6, 14}) {
    for (const double turn_rate : {-17, 13, 18}) {
      for (int bearing = 0; bearing < 360; bearing += 37) {
        Restart();
        Derived.Circling = true;
        Computer->SetCirclingMode(Derived);
        ScriptedFlight flight({47, 8}, 1000);
        // Even the slowest rate, 13 degrees a second, turns through 1300 degrees in 100 seconds,
        // which is more than three whole circles.
        flight.Wind(speed, bearing).Circle(100, 25, 1, turn_rate);
        for (const SensorData& fix : flight.Fixes()) Computer->AddSample(fix, Derived);
        ExpectWind(speed, bearing);
      }
    }
  }
}

TEST(CirclingWind, GainsQualityAndRefusesCirclesThatAreSampledBadly) {
  const auto qualities = [](double turn_rate, std::size_t stride) {
    CirclingWindAnalyser analyser;
    analyser.SetCirclingMode(true);
    const auto fixes =
        ScriptedFlight({47, 8}, 1000).Wind(5, 100).Circle(4.5 * 360 / turn_rate, 25, 1, turn_rate).Fixes();
    std::vector<int> result;
    for (std::size_t i = 0; i < fixes.size(); i += stride) {
      const auto estimate = analyser.AddSample({fixes[i].FixTime, fixes[i].GroundSpeed, fixes[i].GroundTrack});
      if (estimate) result.push_back(estimate->Quality);
    }
    return result;
  };
  // Four and a half turns hold four whole circles, hence four estimates, whose quality stops
  // rising at 5. Taking every third fix leaves 36 degrees between samples, and at 6 degrees a
  // second a circle lasts a minute; neither yields an estimate.
  EXPECT_EQ(qualities(12, 1), (std::vector{3, 4, 5, 5}));
  EXPECT_EQ(qualities(12, 3), std::vector<int>{});
  EXPECT_EQ(qualities(6, 1), std::vector<int>{});
}

TEST(CirclingWind, ANewClimbCountsOnlyItsOwnTurning) {
  CirclingWindAnalyser analyser;
  const auto climb = [&](const std::vector<SensorData>& fixes) {
    analyser.SetCirclingMode(true);
    std::vector<std::pair<double, WindEstimate>> estimates;
    for (const SensorData& fix : fixes) {
      const auto estimate = analyser.AddSample({fix.FixTime, fix.GroundSpeed, fix.GroundTrack});
      if (estimate) estimates.emplace_back(fix.FixTime - fixes.front().FixTime, *estimate);
    }
    analyser.SetCirclingMode(false);
    return estimates;
  };
  // Half a turn from the north, which ends on a southerly track, and then a climb that begins on a northerly one.
  ScriptedFlight flight({47, 8}, 1000);
  flight.Wind(5, 100).Circle(10, 25, 1, 18);
  climb(flight.TakeNewFixes());
  flight.Straight(60, 0, 25);
  flight.TakeNewFixes();
  flight.Circle(25, 25, 1, 18);

  const auto estimates = climb(flight.TakeNewFixes());
  // The second climb turns through 25 x 18 = 450 degrees, enough for one circle but not two. Had
  // the earlier half turn been carried over, the estimate would have come after about 10 seconds
  // instead of 20.
  ASSERT_EQ(estimates.size(), 1u);
  EXPECT_NEAR(estimates[0].first, 20, 1.5) << "one whole circle of 18 degrees a second";
  EXPECT_NEAR(estimates[0].second.Wind.Speed(), 5, 1);
  EXPECT_NEAR(WrapAngle180(estimates[0].second.Wind.Bearing() - 100), 0, 10);
}

TEST_F(Wind, IsFoundFromZigZags) {
  for (const double speed : {3, 8, 15}) {
    for (int bearing = 0; bearing < 360; bearing += 37) {
      Restart();
      ScriptedFlight flight({47, 8}, 1000);
      FlyZigZags(flight.WithAirData().Wind(speed, bearing), 9, 45);
      ExpectWind(speed, bearing);
    }
  }
}

TEST_F(Wind, ZigZagsCorrectAWindThatHasOnlyTurned) {
  // The starting wind already has the right speed, so an update that looked only at the change in
  // speed would leave the bearing at 90.
  Derived.WindSpeed = 6;
  Derived.WindBearing = 90;
  ScriptedFlight flight({47, 8}, 1000);
  FlyZigZags(flight.WithAirData().Wind(6, 200), 9, 45);
  ExpectWind(6, 200);
}

TEST_F(Wind, ZigZagsNeedAirspeedEnoughSamplesAndDifferentTracks) {
  ScriptedFlight flight({47, 8}, 1000);
  FlyZigZags(flight.Wind(8, 270), 9, 45);
  FlyZigZags(flight.WithAirData(), 9, 0);
  EXPECT_EQ(Derived.WindSpeed, 0);

  // The pause is taken from the flight without being fed to the computer. The three legs after it
  // last only 60 seconds and are too few on their own.
  flight.Stand(700).TakeNewFixes();
  FlyZigZags(flight, 3, 45);
  EXPECT_EQ(Derived.WindSpeed, 0) << "the earlier samples are too old";
}

TEST(WindHistory, WeighsByHeightAgeAndQuality) {
  WindHistory history;
  history.AddMeasurement({{10, 0}, 2}, 0, 1000);
  history.AddMeasurement({{0, 10}, 4}, 180, 1500);
  // The first weighs 100 x 95 x 2 and the second 60 x 200 x 4.
  EXPECT_NEAR(history.GetWind(180, 1000)->X, 10 * 19'000 / 67'000.0, 1e-9);
  // At 2100 m only the second wind, 600 m below, still counts, and it has no X. At 2500 m it is
  // 1000 m away and nothing is left; at 3780 s it is an hour old.
  EXPECT_EQ(history.GetWind(180, 2100)->X, 0);
  EXPECT_FALSE(history.GetWind(180, 2500));
  EXPECT_FALSE(history.GetWind(3780, 1500));

  // 1410 m is only 90 m from the latest measurement and brings no new wind. At 400 m the first
  // wind is 600 m away and the second 1100 m, so only the first contributes.
  EXPECT_FALSE(history.UpdateAltitude(180, 1410));
  EXPECT_EQ(history.UpdateAltitude(180, 400)->Y, 0);
  EXPECT_FALSE(history.AddMeasurement({{30, 0}, kManualWindQuality}, 200, 400)) << "too strong to be believed";
}

TEST(WindHistory, AManualWindRulesUntilTheNextEstimateEvenWhenFull) {
  WindHistory history;
  for (int i = 0; i < 500; ++i) history.AddMeasurement({{9, 9}, 1 + i % 5}, i, 1000);
  EXPECT_DOUBLE_EQ(history.AddMeasurement({{2, 0}, kManualWindQuality}, 500, 1000)->X, 2);
  EXPECT_DOUBLE_EQ(history.AddMeasurement({{3, 0}, kManualWindQuality}, 500, 1000)->X, 3);
  // Exactly 5 means that neither the manual 3 nor any of the earlier 9s has a share in the result,
  // although the new estimate has the lowest quality used here.
  EXPECT_DOUBLE_EQ(history.AddMeasurement({{5, 0}, 1}, 510, 1000)->X, 5);
}

TEST(WindHistory, OverTheFlightEachHeightKeepsItsOwnWindHoweverOld) {
  WindHistory history;
  for (int hour = 0; hour < 4; ++hour) history.AddMeasurement({{4, 0}, 3}, hour * 3600, 1200);
  history.AddMeasurement({{1, 0}, 3}, 5 * 3600, 700);
  EXPECT_NEAR(history.GetWind(5 * 3600, 1200)->X, 1, 1e-9) << "the last circle's wind, lower down";
  // A wind at the height asked for weighs 100 and one 500 m away weighs 60, whatever its age; the
  // equal qualities cancel out. That gives 1660 / 460, or about 3.61.
  EXPECT_NEAR(history.GetWindOverFlight(5 * 3600, 1200)->X, (4 * 100 * 4 + 60 * 1) / 460.0, 1e-9);
  EXPECT_NEAR(history.GetWindOverFlight(5 * 3600, 700)->X, (4 * 60 * 4 + 100 * 1) / 340.0, 1e-9);

  WindHistory set_by_hand;
  set_by_hand.AddMeasurement({{2, 0}, kManualWindQuality}, 0, 1000);
  EXPECT_EQ(set_by_hand.GetWindOverFlight(100, 1000)->X, 2) << "without an estimate, the wind in use";
}

TEST(FieldFlights, TheWindAtEachHeightIsWhatWasMeasuredThere) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  TestGlide computer;
  struct Published {
    double Altitude;
    WindVector Wind;
  };
  std::vector<Published> published;
  DerivedData before;
  for (const SensorData& fix : ReadIgcFlight(*path).Fixes) {
    computer.Fly(fix);
    const DerivedData after = computer.Derived();
    if (after.WindSpeed != before.WindSpeed || after.WindBearing != before.WindBearing) {
      published.push_back({after.NavAltitude, WindVector::From(after.WindSpeed, after.WindBearing)});
    }
    before = after;
  }
  const double end = computer.Flight.CopySensor().FixTime;
  for (double altitude = 700; altitude <= 1300; altitude += 200) {
    WindVector sum;
    int count = 0;
    for (const Published& wind : published) {
      if (std::abs(wind.Altitude - altitude) > 150) continue;
      // Components are summed rather than bearings, so winds from 350 and 10 degrees average to
      // north and not to south. Bands of 150 m either side overlap, so a wind at 800 m counts for
      // both 700 and 900.
      sum = {sum.X + wind.Wind.X, sum.Y + wind.Wind.Y};
      ++count;
    }
    ASSERT_GT(count, 10) << altitude;
    const WindVector measured{sum.X / count, sum.Y / count};
    const auto charted = computer.Glide.Wind.GetWindOverFlight(end, altitude);
    ASSERT_TRUE(charted);
    EXPECT_NEAR(charted->Speed(), measured.Speed(), 0.2 * measured.Speed()) << altitude;
    EXPECT_NEAR(VectorAngleDifference(*charted, measured), 0, 15) << altitude;
  }
}

TEST(WindHistory, DropsTheOldAndThePoorFirst) {
  WindSampleList list;
  for (const auto& [time, quality] : {std::pair{0, 6}, {0, 4}, {500, 3}, {1500, 2}}) {
    list.AddMeasurement({{{}, quality}, time, 0});
  }
  // Index 2 is neither the oldest sample nor the poorest, so age and quality must be weighed
  // together to pick it.
  EXPECT_EQ(list.FindLeastImportant(2000), 2);
}

TEST_F(Wind, SetByThePilotIsPublishedAndComesBackAtTheNextStart) {
  Computer->ApplyWindEstimate(3, 100);
  Computer->ApplyWindEstimate(7.4, 249.6);
  Computer->SaveWindToRegistry();
  EXPECT_NEAR(Core.Flight.CopyDerived().WindSpeed, 7.4, 1e-9);

  Restart();
  Computer->LoadWindFromRegistry(Core.Log);
  // Core outlives the restart and its flight still holds 7.4, so reading 7 proves that the stored
  // wind was loaded. Saving rounds to whole numbers: 7.4 becomes 7 and 249.6 becomes 250.
  EXPECT_EQ(Core.Flight.CopyDerived().WindSpeed, 7);
  EXPECT_EQ(Core.Flight.CopyDerived().WindBearing, 250);
}

}  // namespace
}  // namespace orvane
