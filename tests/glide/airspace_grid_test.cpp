#include "glide/airspace/airspace_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace orvane {
namespace {

AirspaceList WithBounds(const std::vector<ScreenBounds>& all) {
  AirspaceList airspaces;
  for (const ScreenBounds& bounds : all) airspaces.push_back({.Bounds = bounds});
  return airspaces;
}

std::vector<int> EveryOverlapping(const AirspaceList& airspaces, const ScreenBounds& area) {
  std::vector<int> ids;
  for (int id = 0; id < std::ssize(airspaces); ++id) {
    if (BoundsOverlap(area, airspaces[id].Bounds)) ids.push_back(id);
  }
  return ids;
}

/// Many small airspaces in a crowded region, some large ones over it, and the odd ones a file can give.
std::vector<ScreenBounds> CrowdedRegion(std::mt19937& random) {
  std::uniform_real_distribution<double> longitude(5, 7), latitude(45, 46.5), size(0.005, 0.2);
  std::vector<ScreenBounds> all;
  for (int n = 0; n < 3000; ++n) {
    const double west = longitude(random), south = latitude(random);
    all.push_back({west, south, west + size(random), south + size(random) / 2});
  }
  for (int n = 0; n < 30; ++n) all.push_back({4, 44, 8 + n * 0.1, 47});
  const double inf = INFINITY;
  all.insert(all.end(), {
                            {179.5, -10, 180.5, -9},   // across the date line, from the west
                            {-180.5, 10, -179.5, 11},  // and from the east
                            {6.5, 46, 6.5, 46},        // a point
                            {6.2, 45.8, 6.1, 45.7},    // backwards
                            {NAN, 45, 6, 46},          // meets nothing
                            {-inf, 45.5, 5.5, 45.6},   // reaches to infinity
                            {-180, -90, 180, 90},      // the whole world
                        });
  return all;
}

TEST(AirspaceGrid, FindsExactlyWhatAPassOverEveryAirspaceFinds) {
  std::mt19937 random(26);
  const AirspaceList airspaces = WithBounds(CrowdedRegion(random));
  const AirspaceGrid grid(airspaces);

  std::vector<ScreenBounds> areas = {
      {-179.9, -9.5, -179.8, -9.4},  // meets the one across the date line only when shifted
      {180.2, 10.2, 180.3, 10.3},    // the other way round
      {6.5, 46, 6.5, 46},            // the point itself
      {6.15, 45.75, 6.15, 45.75},    // inside the backwards one, which therefore meets nothing here
      {6.0, 45.6, 6.3, 45.9},        // covering the backwards one
      {-50, 45.55, -49, 45.58},      // far west, where only the infinite one reaches
      {5.9, 45.9, 5.8, 45.8},        // a backwards area
      {6, NAN, 6.1, 46},             // not a number
      {-170, -80, 170, 80},          // more cells than a search is worth
      {100, 0, 101, 1},              // outside all but the world
  };
  // Areas whose sides lie exactly on the sides of airspaces, where the comparisons are not strict.
  for (int id = 0; id < 50; ++id) {
    const ScreenBounds& b = airspaces[id].Bounds;
    areas.push_back({b.East, b.North, b.East + 0.01, b.North + 0.01});
    areas.push_back({b.West - 0.01, b.South - 0.01, b.West, b.South});
  }
  std::uniform_real_distribution<double> longitude(4.5, 7.5), latitude(44.8, 46.8), size(0, 0.05);
  for (int n = 0; n < 2000; ++n) {
    const double west = longitude(random), south = latitude(random);
    areas.push_back({west, south, west + size(random), south + size(random)});
  }

  std::vector<int> found;
  for (const ScreenBounds& area : areas) {
    grid.FindOverlapping(airspaces, area, found);
    ASSERT_EQ(found, EveryOverlapping(airspaces, area))
        << area.West << " " << area.South << " " << area.East << " " << area.North;
  }
}

TEST(AirspaceGrid, AnswersForEmptyOddAndChangedLists) {
  std::vector<int> found{7};
  AirspaceGrid().FindOverlapping({}, {0, 0, 1, 1}, found);
  EXPECT_TRUE(found.empty());

  // All alike, none with a size, or none comparable.
  for (const ScreenBounds& each : {ScreenBounds{6, 45, 6, 45}, ScreenBounds{NAN, NAN, NAN, NAN}}) {
    const AirspaceList airspaces = WithBounds(std::vector(100, each));
    AirspaceGrid(airspaces).FindOverlapping(airspaces, {5, 44, 6, 45}, found);
    EXPECT_EQ(found, EveryOverlapping(airspaces, {5, 44, 6, 45}));
  }

  // A list other than the one it was built from is passed over whole.
  std::mt19937 random(1);
  const AirspaceList built = WithBounds(CrowdedRegion(random));
  const AirspaceList other = WithBounds({{6, 45, 6.1, 45.1}, {0, 0, 1, 1}});
  AirspaceGrid(built).FindOverlapping(other, {0.5, 0.5, 0.6, 0.6}, found);
  EXPECT_EQ(found, std::vector{1});
}

}  // namespace
}  // namespace orvane
