/*
 * Formats metric values in the units the pilot has chosen. Choose takes an index for each quantity
 * and ignores one outside its list, and the formatting calls then pick decimals and smaller units
 * by the size of the value.
 */
#include "core/units.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr int kMiles = 0, kNautical = 1, kMetric = 2;

TEST(Units, AChoiceOutOfRangeLeavesItsUnit) {
  Units units;
  // 7, -1 and 9 are out of range, so knots, nautical miles and the format with seconds remain.
  // 1.944 is the number of knots in one metre per second.
  units.Choose({.Speed = 7, .TaskSpeed = kMiles, .Distance = -1, .Altitude = 1, .Lift = 1, .LatLon = 9});
  EXPECT_EQ(units.Factor(QuantityKind::WindSpeed), 1.944);
  EXPECT_EQ(units.GetTaskSpeedUnitName(), "mph");
  EXPECT_EQ(units.GetDistanceUnitName(), "nm");
  EXPECT_EQ(units.GetVerticalSpeedUnitName(), "m/s");
  EXPECT_EQ(units.GetPositionFormat(), PositionFormat::Seconds);
}

TEST(Units, DistancesAndScalesGetFinerAsTheyShrink) {
  const struct {
    int Choice;
    double Metres;
    const char *Distance, *Scale;
  } cases[] = {
      {kNautical, 250, "820ft", "820ft"},   {kNautical, 500, "0.3nm", "0.3nm"},    {kNautical, 3704, "2.00nm", "2.0nm"},
      {kNautical, 30000, "16.2nm", "16nm"}, {kNautical, 200000, "108nm", "108nm"}, {kMetric, 950, "950m", "950m"},
      {kMetric, 1000, "1000m", "1.0km"},    {kMetric, 1500, "1.50km", "1.5km"},    {kMetric, 12000, "12.0km", "12km"},
      {kMiles, 8046.72, "5.00sm", "5.0sm"},
  };
  Units units;
  for (const auto& c : cases) {
    units.Choose({.Distance = c.Choice});
    EXPECT_EQ(units.FormatDistance(c.Metres), c.Distance);
    const MapScaleText scale = units.FormatMapScale(c.Metres);
    EXPECT_EQ(scale.Text + std::string(GetUnitName(scale.ShownUnit)), c.Scale);
  }
}

TEST(Units, AltitudesComeInBothUnits) {
  Units units;
  EXPECT_EQ(units.FormatAltitude(1234), "4049ft");
  EXPECT_EQ(units.FormatAlternateAltitude(1234), "1234m");
  units.Choose(kMetricUnits);
  // Rounds to zero and must not show a minus sign.
  EXPECT_EQ(units.FormatAltitude(-0.2), "0m");
  EXPECT_EQ(units.FormatAlternateAltitude(-10), "-33ft");
}

TEST(Units, PositionsCarryWhenTheyRoundUp) {
  // Each row is one format and each column one of the positions below. 0.1234 degrees is 444.24
  // seconds, or 7'24.24". The last position is so close to 10 degrees that rounding must carry
  // through seconds and minutes, never showing 60.
  const char* expected[][3] = {
      {"S45°30'00\"", "E008°07'24\"", "W010°00'00\""},
      {"S45°30'00.00\"", "E008°07'24.24\"", "W010°00'00.00\""},
      {"S45°30.000'", "E008°07.404'", "W010°00.000'"},
      {"S45.5000°", "E008.1234°", "W010.0000°"},
  };
  Units units;
  for (int format = 0; format < 4; ++format) {
    units.Choose({.LatLon = format});
    EXPECT_EQ(units.FormatLatitude(-45.5), expected[format][0]);
    EXPECT_EQ(units.FormatLongitude(8.1234), expected[format][1]);
    EXPECT_EQ(units.FormatLongitude(-9.9999999), expected[format][2]);
  }
}

TEST(Units, TheTimeOfDayWrapsAtMidnight) {
  // 90000 - 86400 leaves 3600, one o'clock; -1800 counts back from midnight. Seconds are cut off,
  // so 86399 is still 23:59.
  EXPECT_EQ(FormatTimeHHMM(90000), "01:00");
  EXPECT_EQ(FormatTimeHHMM(86399), "23:59");
  EXPECT_EQ(FormatTimeHHMM(-1800), "23:30");
}

}  // namespace
}  // namespace orvane
