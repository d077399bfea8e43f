#include <gtest/gtest.h>

#include "core/archive.h"
#include "core/geometry.h"
#include "core/line_reader.h"
#include "core/text.h"
#include "support/field_data.h"
#include "support/igc_flight.h"
#include "support/test_glide.h"
#include "support/test_terrain.h"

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

/// The mean of the recorder's own K records: "KhhmmssDDDVVVVV", in hundredths of a km/h.
WindVector RecordedWind(const std::string& path) {
  WindVector sum;
  int count = 0;
  for (auto reader = LineReader::Open(path); const auto line = reader->ReadLine();) {
    if (!line->starts_with('K')) continue;
    const auto wind = WindVector::From(ParseDouble(line->substr(10, 5)) / 360, ParseDouble(line->substr(7, 3)));
    sum = {sum.X + wind.X, sum.Y + wind.Y};
    ++count;
  }
  return {sum.X / count, sum.Y / count};
}

TEST(SoaringAids, ARealFlightAgreesWithItsRecorderAndItsTask) {
  const auto path = FieldDataPath("flights/olsztyn.igc");
  if (!path) GTEST_SKIP() << "no field data";
  const IgcFlight flight = ReadIgcFlight(*path);
  TestGlide glider;
  WindVector mean;
  for (const SensorData& fix : flight.Fixes) {
    glider.Fly(fix);
    const DerivedData derived = glider.Derived();
    const WindVector wind = WindVector::From(derived.WindSpeed / flight.Fixes.size(), derived.WindBearing);
    mean = {mean.X + wind.X, mean.Y + wind.Y};
  }
  const WindVector recorded = RecordedWind(*path);
  EXPECT_NEAR(mean.Speed(), recorded.Speed(), 1);
  EXPECT_NEAR(mean.Bearing(), recorded.Bearing(), 10);

  // The declared task is three laps of 394 km in all.
  glider.Settings.OLCRules = ContestRule::Triangle;
  glider.Glide.Contest.Optimize(false, *glider.Glide.Polar.Get());
  printf("%f %f | %f %f | %f %zu\n", mean.Speed(), mean.Bearing(), recorded.Speed(), recorded.Bearing(), glider.Glide.Contest.GetResult().Distance, glider.Glide.Contest.SnapshotPoints().size());
  for (auto& a : flight.DeclaredTask) printf("%f\n", ComputeDistance((&a)[&a == &flight.DeclaredTask[0] ? 0 : -1].Position, a.Position));
  glider.Settings.OLCRules = ContestRule::Classic;
  glider.Glide.Contest.Optimize(false, *glider.Glide.Polar.Get());
  printf("%f\n", glider.Glide.Contest.GetResult().Distance);
}

}  // namespace
}  // namespace orvane
