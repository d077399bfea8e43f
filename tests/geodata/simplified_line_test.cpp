#include "geodata/topology/simplified_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace orvane {
namespace {

constexpr double kTolerance = 0.001;  // degrees

/// East and west shrunk as on the ground at 46 degrees, where the lines lie.
double FlatDistanceToSegment(GeoPoint p, GeoPoint a, GeoPoint b) {
  const double east = std::cos(46 * std::numbers::pi / 180);
  const double ax = a.Longitude * east, ay = a.Latitude, bx = b.Longitude * east - ax, by = b.Latitude - ay;
  const double px = p.Longitude * east - ax, py = p.Latitude - ay;
  const double length = bx * bx + by * by;
  const double t = length > 0 ? std::clamp((px * bx + py * by) / length, 0.0, 1.0) : 0;
  return std::hypot(px - t * bx, py - t * by);
}

TEST(SimplifyLine, DropsWhatLiesWithinTheToleranceAndKeepsTheEndsAndWhatSticksOut) {
  std::vector<GeoPoint> zigzag, spiked;
  for (int i = 0; i <= 100; ++i) {
    const double longitude = 8 + i * 0.001;
    zigzag.push_back({46 + (i % 2 ? 0.4 : -0.4) * kTolerance, longitude});
    spiked.push_back({i == 40 ? 46.01 : 46, longitude});
  }
  const auto flattened = SimplifyLine(zigzag, kTolerance);
  EXPECT_EQ(flattened, (std::vector<GeoPoint>{zigzag.front(), zigzag.back()}));
  // Beside the spike, the two points where the line leaves and meets the straight.
  EXPECT_EQ(SimplifyLine(spiked, kTolerance),
            (std::vector<GeoPoint>{spiked[0], spiked[39], spiked[40], spiked[41], spiked[100]}));

  EXPECT_TRUE(SimplifyLine({}, kTolerance).empty());
  EXPECT_EQ(SimplifyLine(std::vector<GeoPoint>(2, spiked[7]), kTolerance).size(), 2u);
}

TEST(SimplifyLine, EveryPointOfAWanderingLineOrRingStaysWithinTheToleranceOfWhatIsKept) {
  std::mt19937 random(7);
  std::normal_distribution<double> step(0, 0.0004);
  std::vector<GeoPoint> line{{46, 8}};
  for (int i = 0; i < 5000; ++i) line.push_back({line.back().Latitude + step(random), line.back().Longitude + 0.0003});
  std::vector<GeoPoint> ring = line;
  ring.push_back(ring.front());

  for (const auto& points : {line, ring}) {
    const auto kept = SimplifyLine(points, kTolerance);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_LT(kept.size(), points.size() / 4);
    EXPECT_EQ(kept.front(), points.front());
    EXPECT_EQ(kept.back(), points.back());
    // What is kept is a part of the points, in their order; each one dropped lies near the chord that replaced it.
    std::size_t chord = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      if (chord + 2 < kept.size() && points[i] == kept[chord + 1]) {
        ++chord;
        continue;
      }
      ASSERT_LE(FlatDistanceToSegment(points[i], kept[chord], kept[chord + 1]), kTolerance * 1.0001) << i;
    }
    EXPECT_EQ(chord + 2, kept.size());
  }
}

}  // namespace
}  // namespace orvane
