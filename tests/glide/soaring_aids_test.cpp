#include <gtest/gtest.h>

#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/test_glide.h"
#include "support/test_terrain.h"
#include "util/geometry.h"
#include "util/line_reader.h"
#include "util/text.h"

// Wind, thermals, contest and airspace as the whole pipeline drives them.

namespace orvane {
namespace {

TEST(SoaringAids, AClimbGivesTheWindAndTheThermalsSource) {
  TestGlide glider;
  glider.Terrain.SetRaster(MakeRaster({7.8, 46.9, 8.2, 47.1}, 0.002, [](GeoPoint) { return 400; }));
  ScriptedFlight flight({47, 8}, 400);
  glider.Fly(flight.WithAirData().Wind(6, 250).Stand(5).TakeOff(250, 1300).Circle(200, 25, 2));
  const GeoPoint top = flight.Position();
  glider.Fly(flight.Straight(30, 90, 30));

  const DerivedData derived = glider.Derived();
  EXPECT_NEAR(derived.WindSpeed, 6, 1);
  EXPECT_NEAR(derived.WindBearing, 250, 10);
  ASSERT_TRUE(derived.ThermalSources[0]);
  const GeoPoint upwind = ProjectPositionOnSphere(top, 250, 6 * (1700 - 400) / 2);
  EXPECT_LT(ComputeDistance(derived.ThermalSources[0]->Position, upwind), 500);
}

TEST(SoaringAids, ZigZagsGiveTheWind) {
  TestGlide glider;
  glider.Settings.AutoWind = WindSource::ZigZag;
  ScriptedFlight flight({47, 8}, 400);
  flight.WithAirData().Wind(7, 310).TakeOff(0, 1000);
  for (int leg = 0; leg < 8; ++leg) flight.Circle(8, 30, 0, leg % 2 ? -10 : 10).Circle(15, 30, 0, 0);
  glider.Fly(flight);
  EXPECT_NEAR(glider.Derived().WindSpeed, 7, 1);
  EXPECT_NEAR(glider.Derived().WindBearing, 310, 10);
}

TEST(SoaringAids, CirclingUpToAnAirspaceWarnsAheadByTheBarometer) {
  TestGlide glider;
  glider.Settings.AirspaceWarn = true;
  glider.Glide.AirspaceWarnings.AirspaceWarnListInit();
  Airspace airspace{.Base = {1500}, .Top = {3000}};
  airspace.SetShape(AirspaceCircle{{47, 8}, 20'000});
  glider.Glide.Airspaces.SetAirspaces({airspace}, 1013.25);

  ScriptedFlight flight({47, 8}, 400);
  for (SensorData fix : flight.WithAirData().TakeOff(0, 1200).Circle(125, 25, 2).Fixes()) {
    fix.GpsAltitude -= 150;
    glider.Fly(fix);
  }
  const AirspaceWarning warning = glider.Glide.AirspaceWarnings.CopyAirspaceWarning(0).value();
  EXPECT_EQ(warning.Level, WarningLevel::PredictedNear);
  EXPECT_NEAR(warning.VerticalDistance, -50, 3);
}

TEST(SoaringAids, ZigZagWindAgreesWithARealRecordersOwn) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  TestCore core;
  core.Settings.AutoWind = WindSource::ZigZag;
  WindComputer computer(core.Settings, core.Flight);
  DerivedData derived{.Flying = true};

  // This recorder logs speeds in hundredths of a km/h: its own with each fix, and its wind in the K records.
  WindVector found, recorded;
  int count = 0;
  for (auto reader = LineReader::Open(*path); const auto line = reader->ReadLine();) {
    const auto field = [&](int from, int digits) { return ParseDouble(line->substr(from, digits)); };
    if (line->starts_with('B')) {
      computer.EstimateZigZagWind({.GpsAltitude = field(30, 5),
                                   .GroundTrack = field(51, 3),
                                   .GroundSpeed = field(46, 5) / 360,
                                   .FixTime = field(1, 2) * 3600 + field(3, 2) * 60 + field(5, 2),
                                   .HasAirspeed = true,
                                   .AirspeedTrue = field(41, 5) / 360},
                                  derived, 20);
    } else if (line->starts_with('K')) {
      const auto add = [](WindVector& sum, WindVector wind) { sum = {sum.X + wind.X, sum.Y + wind.Y}; };
      add(found, WindVector::From(derived.WindSpeed, derived.WindBearing));
      add(recorded, WindVector::From(field(10, 5) / 360, field(7, 3)));
      ++count;
    }
  }
  EXPECT_NEAR(found.Speed() / count, recorded.Speed() / count, 1);
  EXPECT_NEAR(found.Bearing(), recorded.Bearing(), 10);
}

TEST(SoaringAids, TheThinnedTraceOfARealFlightKeepsItsTurnPoints) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  TestGlide glider;
  glider.Settings.OLCRules = ContestRule::Classic;
  glider.Fly(ReadIgcFlight(*path).Fixes);
  glider.Glide.Contest.Optimize(false, *glider.Glide.Polar.Get());

  // A search of every fix of the flight, outside this program, finds at best 322.0 km: the pilot turned a few hundred
  // metres short of the turn points. Thinning keeps a point about every 1.2 km by the end of the flight, so the
  // outermost fix of a turn can be lost, on both of its legs.
  const double distance = glider.Glide.Contest.GetResult().Distance;
  EXPECT_LE(distance, 322'100);
  EXPECT_GE(distance, 322'000 - 5 * 2 * 1'200);
}

}  // namespace
}  // namespace orvane
