/*
 * Checks angles, great-circle legs, rounding, screen rotation, the standard atmosphere and line
 * fitting against values worked out beforehand. Where a function has an inverse, the result is
 * sent back through it instead. Many cases sit where formulas tend to break: north, the date line,
 * a pole, NaN, infinity and the ends of the integer range.
 */
#include "util/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "util/atmosphere.h"
#include "util/line_fit.h"

namespace orvane {
namespace {

// The results lie from 0 up to but not including 360, or from -180 to 180 with both ends kept as
// they are. Adding 360 to -1e-20 would round to 360 itself, so that case must give 0. Infinity and
// NaN give 0 as well.
TEST(Angles, WrapWhateverTheirSize) {
  const struct {
    double Angle, To360, To180;
  } cases[] = {{-30, 330, -30}, {720, 0, 0},         {190, 190, -170}, {-180, 180, -180}, {180, 180, 180},
               {540, 180, 180}, {-1e-20, 0, -1e-20}, {1e20, 280, -80}, {INFINITY, 0, 0},  {NAN, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(WrapAngle360(c.Angle), c.To360) << c.Angle;
    EXPECT_EQ(WrapAngle180(c.Angle), c.To180) << c.Angle;
  }
}

// An arc runs from its first angle clockwise to its second and includes its ends. MidwayAngle does
// not wrap its result: from 350 to 10 is 20 degrees, and 350 + 10 gives 360.
TEST(Angles, ArcsRunClockwiseThroughNorth) {
  EXPECT_TRUE(IsAngleInRange(350, 10, 5));
  EXPECT_TRUE(IsAngleInRange(-10, 10, 355));
  EXPECT_FALSE(IsAngleInRange(350, 10, 180));
  EXPECT_TRUE(IsAngleInRange(10, 20, 20));
  EXPECT_EQ(MidwayAngle(350, 10), 360);
  EXPECT_EQ(MidwayAngle(10, 350), 180);
}

// The arguments are the course flown in and the course flown out. In on 0 and out on 90, the legs
// lie to the south and east of the turn, midway between them is 135, and the opposite is 315.
TEST(Angles, TheBisectorPointsAwayFromBothLegs) {
  EXPECT_EQ(BisectorBearing(0, 90), 315);
  EXPECT_EQ(BisectorBearing(0, 270), 45);
  EXPECT_EQ(BisectorBearing(170, 10), 180);
  EXPECT_EQ(BisectorBearing(90, 270), 90) << "out and return";
}

TEST(GreatCircle, MatchesKnownLegs) {
  const struct {
    GeoPoint From, To;
    double Distance, Bearing;
  } legs[] = {
      {{47, 8}, {47, 8}, 0, 0},
      {{47, 8}, {46, 8}, 111194.9, 180},
      {{0, 179.5}, {0, -179.5}, 111194.9, 90},
      {{0, 0}, {45, -90}, 10007543.4, 315},
      {{36.12, -86.67}, {33.94, -118.40}, 2886444.4, 274.594},  // Nashville to Los Angeles
  };
  for (const auto& leg : legs) {
    const DistanceBearing result = ComputeDistanceBearing(leg.From, leg.To);
    EXPECT_NEAR(result.Distance, leg.Distance, 0.1);
    EXPECT_NEAR(result.Bearing, leg.Bearing, 0.001);
  }
}

TEST(GreatCircle, AProjectedPositionLiesAtItsDistanceAndBearing) {
  // The starts include both sides of the date line and a point about 55.6 km from the pole, so
  // that 100 km on a northerly bearing leads past it.
  for (const GeoPoint from : {GeoPoint{50, 8}, {-44, 179.9}, {10, -179.9}, {89.5, 0}}) {
    for (double bearing = 5; bearing < 360; bearing += 40) {
      const GeoPoint to = ProjectPositionOnSphere(from, bearing, 100'000);
      EXPECT_TRUE(to.IsValid());
      EXPECT_NEAR(ComputeDistance(from, to), 100'000, 0.001);
      EXPECT_NEAR(ComputeBearing(from, to), bearing, 1e-6);
    }
  }
}

TEST(GreatCircle, TheStereographicDistanceHasItsOwnScale) {
  const DistanceBearing result = FastDistanceBearing({0, 10}, {0, 9});
  // The scale is twice a radius of 6,366,713 m, times the tangent of half the angle. One degree
  // comes to about 111,123 m, some 72 m less than the great-circle distance above.
  EXPECT_NEAR(result.Distance, 12733426 * std::tan(ToRadians(0.5)), 0.001);
  EXPECT_DOUBLE_EQ(result.Bearing, 270);
}

// Halves round up, so -2.5 becomes -2. Values beyond int stop at its limits, and NaN becomes 0.
// The square root rounds down even one below a perfect square.
TEST(Rounding, IsSafeForAnyValue) {
  EXPECT_EQ(RoundToInt(2.5), 3);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(1e300), INT_MAX);
  EXPECT_EQ(TruncateToInt(-INFINITY), INT_MIN);
  EXPECT_EQ(TruncateToInt(NAN), 0);
  EXPECT_EQ(IntegerSqrt(65535u * 65535 - 1), 65534u);
  EXPECT_EQ(IntegerSqrt(UINT32_MAX), 65535u);
}

TEST(Rotation, TurnsClockwiseOnTheScreen) {
  // A full turn has 4096 steps: 270 / 360 * 4096 = 3072, and -90 wraps to the same entry.
  EXPECT_EQ(FastTrigTables::Index(-90), 3072);
  EXPECT_EQ(FastTrigTables::Index(270), 3072);
  EXPECT_EQ(RotateIntPoint({1, 0}, 90), (Point{0, 1}));
  // With Y growing downwards, (0, -10) turned by 30 degrees is (5, -8.66), which shifted and
  // rounded gives (105, 191).
  EXPECT_EQ(RotateShiftPoint({0, -10}, 30, {100, 200}), (Point{105, 191}));
  EXPECT_EQ(RotateIntPoint({5'000'000, 0}, 90), (Point{0, 5'000'000}));
  EXPECT_NEAR(RotatePoint({0, -10}, 45).X, 7.071, 0.001);
}

TEST(Atmosphere, MatchesTheStandardTables) {
  EXPECT_NEAR(StaticPressureToQnhAltitude(101325, kStandardQnh), 0, 0.5);
  EXPECT_NEAR(StaticPressureToQnhAltitude(70108.5, kStandardQnh), 3000, 0.5);
  EXPECT_NEAR(DensityRatioForAltitude(3000), std::sqrt(1.225 / 0.90912), 1e-4);
}

TEST(Atmosphere, TheComputedQnhMakesTheAltimeterShowTheKnownAltitude) {
  // 1005 is below the standard pressure, so the altimeter shows less than 500. The QNH computed
  // from that reading must then turn the same pressure altitude into 620.
  const double shown = PressureAltitudeToQnhAltitude(500, 1005);
  EXPECT_LT(shown, 500);
  EXPECT_NEAR(PressureAltitudeToQnhAltitude(500, ComputeQnh(shown, 620, 1005)), 620, 1e-6);
}

TEST(Atmosphere, StaysFiniteForNonsenseFromAnInstrument) {
  EXPECT_TRUE(std::isfinite(StaticPressureToQnhAltitude(0, 1030)));
  EXPECT_TRUE(std::isfinite(PressureAltitudeToQnhAltitude(99999, 1030)));
  EXPECT_TRUE(std::isfinite(DensityRatioForAltitude(99999)));
}

TEST(LineFit, FindsTheLeastSquaresLine) {
  LineFit fit;
  fit.Update(100, 100);
  fit.Reset();
  // UpdateY numbers the points itself from 1, and NaN takes no number: the points are (1, 6), (2,
  // 5), (3, 7) and (4, 10). Reset must have dropped the point at 100.
  for (const double y : {6.0, 5.0, double{NAN}, 7.0, 10.0}) fit.UpdateY(y);
  EXPECT_DOUBLE_EQ(fit.Slope, 1.4);
  EXPECT_DOUBLE_EQ(fit.Intercept, 3.5);
  EXPECT_DOUBLE_EQ(fit.MidY, 7);
  EXPECT_TRUE(fit.MinX == 1 && fit.MaxX == 4 && fit.MinY == 5 && fit.MaxY == 10);
}

// The spread in X is zero here, but sums of 5.3 may leave a rounding error, and dividing by that
// would give a wild slope.
TEST(LineFit, PointsAtOneXHaveNoSlope) {
  LineFit fit;
  for (int i = 0; i < 20; ++i) {
    fit.Update(5.3, 100.1 * i);
    EXPECT_EQ(fit.Slope, 0) << i;
  }
}

TEST(LineFit, SumsMorePointsThanItKeeps) {
  LineFit fit;
  for (int i = 1; i <= 1200; ++i) fit.UpdateY(2 * i);
  EXPECT_EQ(fit.StoredCount(), 1000);
  // The first 1000 points are the ones kept, hence 2 * 1000 at the back. The later ones enter only
  // the sums.
  EXPECT_EQ(fit.Y.back(), 2000);
  EXPECT_EQ(fit.SumYw, 1200 * 1201);
}

}  // namespace
}  // namespace orvane
