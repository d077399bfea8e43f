/*
 * Checks the conversion between positions and pixels at many display angles, also beside the date
 * line.
 */
#include "util/map_projection.h"

#include <gtest/gtest.h>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr Rect kArea{0, 0, 640, 480};
constexpr Point kOrigin{320, 380};
constexpr double kPixelsPerMetre = 0.01;

TEST(MapProjection, DisplayAnglePointsUpAndScreenToGeoUndoesGeoToScreen) {
  for (const GeoPoint centre : {GeoPoint{47, 8}, GeoPoint{-44, 179.99}}) {
    for (double angle = 0; angle < 360; angle += 17) {
      const MapProjection map(kArea, kOrigin, centre, kPixelsPerMetre, angle);
      // The display angle points up: 10,000 m ahead at 0.01 pixels per metre is 100 pixels above
      // the origin, so Y is 380 - 100 = 280.
      const GeoPoint ahead = ProjectPositionOnSphere(centre, angle, 10000);
      EXPECT_NEAR(map.GeoToScreen(ahead).X, 320, 0.2);
      EXPECT_NEAR(map.GeoToScreen(ahead).Y, 280, 0.2);
      EXPECT_TRUE(map.IsGeoOnScreen(ahead));

      const PointF corner = map.GeoToScreen(map.ScreenToGeo({5, 470}));
      EXPECT_NEAR(corner.X, 5, 1e-6);
      EXPECT_NEAR(corner.Y, 470, 1e-6);
    }
  }
}

TEST(MapProjection, WideBoundsHoldTheScreenAtAnyAngle) {
  // The bounds are computed once, at 10 degrees, and must serve every angle. The corner tested is
  // as far from the origin as a corner gets, about 497 pixels.
  const ScreenBounds wide = MapProjection(kArea, kOrigin, {47, 8}, kPixelsPerMetre, 10).ComputeScreenBounds(1.01);
  for (double angle = 0; angle < 360; angle += 5) {
    const MapProjection turned(kArea, kOrigin, {47, 8}, kPixelsPerMetre, angle);
    EXPECT_TRUE(IsGeoInBounds(turned.ScreenToGeo({0, 0}), wide)) << angle;
  }
}

}  // namespace
}  // namespace orvane
