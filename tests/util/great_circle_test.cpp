/*
 * Checks positions against a two-degree leg that runs east along the equator across the date line,
 * where the distances can be told from the degrees alone.
 */
#include "util/great_circle.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr double kDegree = 111'195;

TEST(GreatCircle, ResolvesAPositionAlongAndAcrossACourse) {
  struct Case {
    GeoPoint Position;
    // Across is positive to the right of the course, here to the south. Foot stays on the leg,
    // while Along runs on past the end: 3 degrees on a leg of 2. Behind the start it is 0.
    double Along, Across, FootLongitude;
  };
  const GeoPoint from{0, 179}, to{0, -179};
  for (const Case& c : {Case{{-0.1, 179.5}, 0.5 * kDegree, 0.1 * kDegree, 179.5},
                        Case{{0.2, -179.5}, 1.5 * kDegree, -0.2 * kDegree, -179.5},
                        Case{{0, -178}, 3 * kDegree, 0, -179},  // Beyond the end
                        Case{{0, 178}, 0, 0, 179},              // Behind the start
                        Case{from, 0, 0, 179}}) {
    const CrossTrack cross = CrossTrackDistance(from, to, c.Position);
    EXPECT_NEAR(ProjectedDistance(from, to, c.Position), c.Along, 1);
    EXPECT_NEAR(cross.Distance, c.Across, 1);
    EXPECT_NEAR(cross.Foot.Longitude, c.FootLongitude, 1e-6);
    EXPECT_NEAR(cross.Foot.Latitude, 0, 1e-6);
  }
  // A leg without length has no direction to go in, so the result is its start.
  EXPECT_EQ(IntermediatePoint(from, from, 500), from);
}

}  // namespace
}  // namespace orvane
