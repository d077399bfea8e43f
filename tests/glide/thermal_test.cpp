/*
 * Feeds scripted and recorded flights, one sample at a time, to the code that estimates where a
 * thermal is, where on the ground it began, how lift varies with height and how air temperature
 * varies with altitude. The locator, the source estimate and the band recorder pass data through
 * one DerivedData: a test sets the inputs, the call writes its results back, and later calls start
 * from what earlier ones left, so the order of samples matters. The temperature trace holds its
 * own state and is read through snapshots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/derived_data.h"
#include "glide/thermal/temperature_trace.h"
#include "glide/thermal/thermal_band.h"
#include "glide/thermal/thermal_locator.h"
#include "glide/thermal/thermal_sources.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/scripted_flight.h"
#include "support/test_glide.h"
#include "support/test_terrain.h"
#include "util/geometry.h"

namespace orvane {
namespace {

TEST(ThermalLocator, FindsACoreThatDriftsWithTheWind) {
  for (const GeoPoint start : {GeoPoint{60, 10}, GeoPoint{-44, 179.997}}) {
    for (int side = 0; side < 360; side += 45) {
      // Right turns of 80 m radius from a northerly heading, around a point 70 m from the core.
      const GeoPoint first_core = ProjectPositionOnSphere(ProjectPositionOnSphere(start, 90, 80), side, 70);
      ScriptedFlight flight(start, 1000, 0);
      flight.Wind(6, 270).Circle(80, 25, 1, 18);
      ThermalLocator locator;
      DerivedData derived{.Circling = true, .WindSpeed = 6, .WindBearing = 270};
      GeoPoint core;
      for (const SensorData& fix : flight.Fixes()) {
        core = ProjectPositionOnSphere(first_core, 90, 6 * fix.FixTime);
        // Lift falls off as a bell curve from 4 at the core. The circle has a radius of 80 m and a
        // centre 70 m from the core, so its nearest point is 10 m off and gets 3.96, while its
        // farthest is 150 m off and gets 0.42.
        derived.NettoVario = 4 * std::exp(-std::pow(ComputeDistance(fix.FixPosition, core) / 100, 2));
        locator.Update(fix, derived);
      }
      EXPECT_EQ(derived.ThermalEstimateW, 1);
      EXPECT_LT(ComputeDistance(derived.ThermalEstimatePosition, core), 50) << side;
    }
  }
}

TEST(ThermalLocator, NeedsFiveSamplesOfThisClimbAndSomeLiftOfItsOwn) {
  ThermalLocator locator;
  DerivedData derived;
  SensorData sensor{.FixPosition = {47, 8}};
  const auto finds = [&](int seconds, bool circling, double lift) {
    derived.Circling = circling;
    derived.NettoVario = lift;
    for (int i = 0; i < seconds; ++i, ++sensor.FixTime) locator.Update(sensor, derived);
    return derived.ThermalEstimateR > 0;
  };
  EXPECT_FALSE(finds(4, true, 1));
  EXPECT_TRUE(finds(1, true, 1));
  // One sample of straight flight ends the climb and clears the estimate. The ten that follow are
  // enough in number, so it is their lift of 0.04 that fails, and the earlier lift of 1 must not
  // help them.
  EXPECT_FALSE(finds(1, false, 1));
  EXPECT_FALSE(finds(10, true, 0.04));
  EXPECT_EQ(derived.ThermalEstimatePosition, GeoPoint{}) << "a source would be traced from the last climb's thermal";
  EXPECT_FALSE(finds(10, true, -2));
}

TEST(ThermalLocator, GivesNoEstimateWhereSinkNearlyCancelsTheLift) {
  struct Case {
    double NorthLift;
    double SouthLift;
    bool Found;
  };
  // The lifts hold for the northern and southern halves of the circle. Lift of 1 against sink of 1
  // averages zero and must still give an estimate, but 0.15 against 1 must not.
  for (const Case& lift : {Case{2, 0.5, true}, Case{0.15, -1, false}, Case{1, -1, true}}) {
    const GeoPoint start{47, 8};
    const GeoPoint centre = ProjectPositionOnSphere(start, 90, 80);
    ScriptedFlight flight(start, 1000, 0);
    flight.Circle(40, 25, 1);
    ThermalLocator locator;
    DerivedData derived{.Circling = true};
    for (const SensorData& fix : flight.Fixes()) {
      derived.NettoVario = fix.FixPosition.Latitude > centre.Latitude ? lift.NorthLift : lift.SouthLift;
      locator.Update(fix, derived);
    }
    ASSERT_EQ(derived.ThermalEstimateW == 1, lift.Found) << lift.NorthLift;
    if (!lift.Found) continue;
    EXPECT_LT(ComputeDistance(derived.ThermalEstimatePosition, centre), 80);
    EXPECT_GT(derived.ThermalEstimatePosition.Latitude, centre.Latitude);
  }
}

TEST(ThermalLocator, EstimatesOfRealFlightsLieAmongTheirRecentCircles) {
  // The locator holds a minute of samples, one a second; the wind drifts the oldest a few hundred metres.
  constexpr std::size_t kRecentFixes = 60;
  constexpr double kFarthestFromTheCircles = 600;
  for (const char* name : {"flights/olsztyn.igc", "flights/new_zealand.igc"}) {
    const auto path = FieldDataPath(name);
    if (!path) GTEST_SKIP() << "no field data";
    const std::vector<SensorData> fixes = ReadIgcFlight(*path).Fixes;
    TestGlide glider;
    int circling = 0;
    int estimates = 0;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
      glider.Fly(fixes[i]);
      const DerivedData derived = glider.Derived();
      circling += derived.Circling;
      if (derived.ThermalEstimateW != 1) continue;
      ++estimates;
      double nearest = INFINITY;
      // The min keeps the unsigned subtraction from wrapping: at fix 10 the window starts at 11 -
      // 11 = 0, and at fix 100 it starts at 101 - 60 = 41.
      for (std::size_t j = i + 1 - std::min(i + 1, kRecentFixes); j <= i; ++j) {
        nearest = std::min(nearest, ComputeDistance(derived.ThermalEstimatePosition, fixes[j].FixPosition));
      }
      ASSERT_LT(nearest, kFarthestFromTheCircles) << name << " at fix " << i;
    }
    EXPECT_GT(estimates, 0.9 * circling) << name;
  }
}

TEST(ThermalSources, AreTracedUpwindToTheGroundAndReplaceTheOldest) {
  Terrain terrain;
  const GeoPoint thermal{47, 8};
  DerivedData derived{.NavAltitude = 2000, .LastThermalAverage = 2, .WindSpeed = 5, .WindBearing = 270};
  derived.ThermalEstimatePosition = thermal;
  EstimateThermalSource({}, derived, terrain);
  EXPECT_FALSE(derived.ThermalSources[0]) << "no terrain";

  terrain.SetRaster(MakeRaster({7.8, 46.9, 8.1, 47.1}, 0.002, [](GeoPoint) { return 500; }));
  // The sources go round a fixed set of slots. The 21st returns to slot 0 and the 22nd, at time
  // 2200, replaces the second in slot 1, while slot 2 still holds the third, at time 300.
  for (int i = 1; i <= 22; ++i) EstimateThermalSource({.FixTime = 100.0 * i}, derived, terrain);
  EXPECT_EQ(derived.ThermalSources[1]->Time, 2200);
  EXPECT_EQ(derived.ThermalSources[2]->Time, 300);

  const ThermalSource source = *derived.ThermalSources[0];
  EXPECT_EQ(source.GroundAltitude, 500);
  // Climbing the 1500 m from the ground at 2 m/s takes 750 s, in which a wind of 5 m/s carries the
  // air 3750 m. The wind blows from 270 degrees, so the source lies to the west.
  EXPECT_NEAR(ComputeDistance(thermal, source.Position), 1500 / 2 * 5, 1);
  EXPECT_NEAR(ComputeBearing(thermal, source.Position), 270, 0.1);

  EXPECT_FALSE(EstimateThermalBase({thermal, 2000, 0.9}, terrain));
  EXPECT_TRUE(EstimateThermalBase({thermal, 0, 2}, terrain));
}

TEST(ThermalBand, KeepsItsSamplesAsTheScaleGrows) {
  ThermalBandRecorder recorder;
  DerivedData derived{.Circling = true, .TerrainAltitude = 200};
  double time = 0;
  const auto climb = [&](double height, double vario) {
    derived.NavAltitude = 500 + height;
    derived.Vario = vario;
    recorder.ComputeThermalBand({.FixTime = ++time}, derived, 300);
  };
  climb(-10, 9);
  climb(1000, 1);
  climb(500, 2);
  climb(600, 3);
  climb(1250, 4);
  derived.Circling = false;
  climb(3000, 9);
  EXPECT_EQ(derived.MaxThermalHeight, 1300);
  // The bands are now 130 m deep, and 1250 m falls in band 9. The sample from 500 m is in band 4,
  // although 500 / 130 would give 3, because it was filed under the smaller scale and moved with
  // its whole band when the scale grew. The samples below the base and out of the climb left no
  // trace.
  EXPECT_EQ(derived.ThermalBand, (std::array<double, 10>{0, 0, 0, 0, 2, 3, 0, 1, 0, 4}));

  // The terrain altitude is 0 again, so 800 here means 1300 m, which is 1000 m above the 300 m
  // base. The scale has to get there from a positive value so small that dividing a height by it
  // gives an enormous band number.
  derived = {.Circling = true, .MaxThermalHeight = 1e-300};
  climb(800, 1);
  EXPECT_NEAR(derived.MaxThermalHeight, 1000, 1);
}

struct Sounding : testing::Test {
  void Pass(double altitude, double temperature, double humidity) {
    Trace.UpdateTemperatureTrace({.GpsAltitude = altitude, .AirTemperature = temperature, .Humidity = humidity},
                                 {.Flying = true});
  }

  TemperatureTrace Trace;
};

TEST_F(Sounding, SamplesTheBoundaryCrossedInEitherDirection) {
  // The first sample only sets the starting altitude. Reaching 1000 m samples level 10 on the way
  // up, and 990 m samples it again on the way down, giving a mean of 21. The jump to 1250 m passes
  // several boundaries at once and samples none, so its 0 degrees must not show. The last sample
  // has no humidity, for which a logarithm would be infinite.
  Pass(950, 0, 50);
  Pass(1000, 20, 50);
  Pass(990, 22, 50);
  Pass(1250, 0, 50);
  Pass(1300, 10, 0);
  const TemperatureProfile profile = Trace.Snapshot();
  EXPECT_EQ(profile.Levels[9].Count + profile.Levels[12].Count, 0);
  EXPECT_EQ(profile.Levels[10].Count, 2);
  EXPECT_EQ(profile.Levels[10].Temperature, 21);
  EXPECT_NEAR(profile.Levels[10].DewPoint, 10.2, 0.1);  // From a psychrometric table
  EXPECT_TRUE(std::isfinite(profile.Levels[13].DewPoint));
}

TEST_F(Sounding, FindsTheTopOfThermalsAndTheCloudBaseForEachForecast) {
  // Air at 10 degrees throughout, with a dew point of 0.06 degrees.
  for (int altitude = 50; altitude < 2000; altitude += 20) Pass(altitude, 10, 50);
  EXPECT_NEAR(Trace.Snapshot().TraceThermalHeight.value(), (25 - 10 - 1.6) / 0.00974, 1);
  EXPECT_NEAR(Trace.Snapshot().TraceCloudBase.value(), (25 - 0.06) / 0.00974, 5);

  // A shift adds to the forecast, 25 - 10 = 15, whereas applying one replaces it. At 5 degrees the
  // ground air is colder than the 10 degrees above it, so no thermal rises.
  Trace.ShiftForecastTemperature(-10);
  EXPECT_NEAR(Trace.Snapshot().TraceThermalHeight.value(), (15 - 10 - 1.6) / 0.00974, 1);
  EXPECT_NEAR(Trace.Snapshot().TraceCloudBase.value(), (15 - 0.06) / 0.00974, 5);
  Trace.ApplyForecastTemperature(5);
  EXPECT_FALSE(Trace.Snapshot().TraceThermalHeight);

  // The thermals would reach 2,400 m, 400 m above the data; the cloud base is looked for higher.
  Trace.ApplyForecastTemperature(35);
  EXPECT_FALSE(Trace.Snapshot().TraceThermalHeight);
  EXPECT_NEAR(Trace.Snapshot().TraceCloudBase.value(), (35 - 0.06) / 0.00974, 5);
}

TEST(TemperatureTrace, GivesTheHighestCrossingOfARealFlightWhereverItLands) {
  for (const char* name : {"flights/olsztyn.igc", "flights/new_zealand.igc"}) {
    const auto path = FieldDataPath(name);
    if (!path) GTEST_SKIP() << "no field data";
    // The recorder's outside air temperature, in tenths of a degree, where its I record says. The forecast is the
    // temperature at take-off, and the ground is as high as the take-off.
    std::ifstream file(*path);
    std::string line;
    int first_column = 0;
    int last_column = 0;
    std::optional<double> take_off;
    double highest = 0;
    TemperatureTrace trace;
    while (std::getline(file, line)) {
      // After the letter and a two-digit count, each extension takes seven characters: first
      // column, last column and a three-letter code. The size check stops at an entry that is cut
      // short. Columns count from 1, hence the - 1 where they are used.
      for (std::size_t at = 3; line.starts_with('I') && at + 7 <= line.size(); at += 7) {
        if (line.substr(at + 4, 3) != "OAT") continue;
        first_column = std::stoi(line.substr(at, 2));
        last_column = std::stoi(line.substr(at + 2, 2));
      }
      if (!line.starts_with('B') || first_column == 0) continue;
      const double altitude = std::stoi(line.substr(30, 5));
      const double temperature = std::stoi(line.substr(first_column - 1, last_column - first_column + 1)) / 10.0;
      if (!take_off) {
        take_off = altitude;
        trace.ApplyForecastTemperature(temperature);
      }
      highest = std::max(highest, altitude);
      trace.UpdateTemperatureTrace({.GpsAltitude = altitude, .AirTemperature = temperature, .Humidity = 50},
                                   {.Flying = true, .TerrainAltitude = *take_off});
    }

    // The highest level at which the air, measured, turns from more than 1.6 degrees cooler than the rising air to
    // less, or back.
    const TemperatureProfile profile = trace.Snapshot();
    std::optional<double> crossing;
    for (int level = TemperatureProfile::kLevelCount - 2; level >= 0 && !crossing; --level) {
      const TemperatureTraceLevel& low = profile.Levels[level];
      const TemperatureTraceLevel& high = profile.Levels[level + 1];
      if (low.Count == 0 || high.Count == 0) continue;
      const double below = low.Temperature - low.DryTemperature + 1.6;
      const double above = high.Temperature - high.DryTemperature + 1.6;
      // Interpolates to where the difference is zero. With -0.6 at level 12 and 0.4 at level 13,
      // the crossing is (12 + 0.6) * 100 = 1260 m. The signs differ, so the divisor cannot be
      // zero.
      if (below != 0 && (below < 0) != (above < 0)) crossing = (level + below / (below - above)) * 100;
    }
    ASSERT_TRUE(crossing) << name;
    ASSERT_TRUE(profile.TraceThermalHeight) << name;
    EXPECT_NEAR(*profile.TraceThermalHeight, *crossing, 0.1) << name;
    EXPECT_LE(*profile.TraceThermalHeight, highest) << name;

    // A shift of zero changes no input but asks for the heights again, which must match those
    // built up during the flight exactly.
    trace.ShiftForecastTemperature(0);
    EXPECT_EQ(trace.Snapshot().TraceThermalHeight, profile.TraceThermalHeight) << name;
  }
}

}  // namespace
}  // namespace orvane
