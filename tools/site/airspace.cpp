/*
 * Invents airspace and writes it as OpenAir text. InventAirspace gives a fixed list of zones, and
 * InventCrowdedAirspace adds scattered ones to it until there are enough. A zone carries its
 * outline as finished text, made by Circle, Polygon or Arc. The scattered zones draw their numbers
 * from LatticeValue, so each run gives the same ones.
 */
#include "site/airspace.h"

#include <fmt/core.h>

#include "maps/archives.h"
#include "site/landscape.h"

namespace orvane {
namespace {

// The radii in the text are in nautical miles: 6 km is written as 3.24.
constexpr double kKilometresPerMile = 1.852;

std::string Coordinate(Spot spot) {
  const GeoPoint position = spot.Position();
  return FormatAngle(position.Latitude, 'N', 'S') + " " + FormatAngle(position.Longitude, 'E', 'W');
}

// The centre has to come first, as DC takes it from the last V X line.
std::string Circle(Spot centre, double kilometres) {
  return fmt::format("V X={}\r\nDC {:.2f}\r\n", Coordinate(centre), kilometres / kKilometresPerMile);
}

// The first corner is not repeated at the end, since a reader closes the outline itself.
std::string Polygon(const Path& corners) {
  std::string text;
  for (const Spot corner : corners) text += fmt::format("DP {}\r\n", Coordinate(corner));
  return text;
}

std::string Arc(Spot centre, double kilometres, int from, int to) {
  return fmt::format("V X={}\r\nDA {:.2f},{},{}\r\n", Coordinate(centre), kilometres / kKilometresPerMile, from, to);
}

struct Zone {
  // The outline ends its own last line, so the line break after it leaves a blank line between
  // zones.
  std::string Text() const {
    return fmt::format("AC {}\r\nAN {}\r\nAL {}\r\nAH {}\r\n{}\r\n", Class, Name, Base, Top, Outline);
  }

  std::string Class;
  std::string Name;
  std::string Base;
  std::string Top;
  std::string Outline;
};

// The two arcs of the CTR run clockwise and are joined by straight lines into one long oval: 340
// to 160 degrees is its eastern end, 160 to 340 its western one.
std::vector<Zone> ListZones() {
  return {
      {"CTR", "Aldmouth CTR", "GND", "4500 FT", Arc({42, 6.5}, 6, 340, 160) + Arc({34, 3.5}, 6, 160, 340)},
      {"D", "Aldmouth TMA", "4500 FT", "FL115", Polygon({{27, 10}, {44, 18}, {58, 15}, {58, -8}, {38, -14}, {24, -5}})},
      {"C", "Airway Amber 4", "FL65", "FL195", Polygon({{-60, -57}, {-60, -47}, {60, -38}, {60, -48}})},
      {"Q", "D12 Blackmoor Range", "GND", "FL120", Circle(kRangeCentre, kRangeRadius)},
      {"R", "R7 Oxlea Parachuting", "GND", "FL100", Circle({12.5, -7.5}, 2.6)},
      {"P", "P3 Power Station", "GND", "3000 FT AGL", Circle({-46, -18}, 2)},
      {"GP", "Eagle Sanctuary", "GND", "1000 FT AGL", Polygon({{-44, 8}, {-39, 17}, {-34, 15}, {-36, 6}})},
      {"W", "Snowcap Wave Box", "FL100", "FL240", Polygon({{-10, 42}, {-8, 55}, {22, 53}, {20, 40}})},
  };
}

Zone ScatterZone(int number) {
  constexpr const char* kClasses[] = {"R", "Q", "C", "D", "D", "E", "CTR", "P"};
  // From 0 to just under 1. Each property has a draw number of its own, so that one does not
  // depend on another.
  const auto chance = [number](int draw) { return (LatticeValue(number, 100 + draw) + 1) / 2; };
  const Spot centre = Spot{2 * chance(0) - 1, 2 * chance(1) - 1} * Landscape::kReach;
  const double radius = 0.5 + 3.5 * chance(2);
  // The product of two draws favours low bases: 0.5 and 0.5 give 3000 ft. The highest possible is
  // 11,500 ft.
  const int base = 500 * static_cast<int>(24 * chance(3) * chance(4));

  Path corners;
  const int corner_count = 5 + static_cast<int>(40 * chance(5));
  for (int corner = 0; corner < corner_count; ++corner) {
    const Spot out = Spot::Towards(360.0 * corner / corner_count, 1);
    // The noise is read along a circle, which ends where it began, so the outline closes without a
    // jump. The corners lie at 0.7 to 1.3 times the radius.
    corners.push_back(centre + out * (radius * (1 + 0.3 * SmoothNoise(number + out.East, out.North))));
  }
  // The top is at least 2000 ft above the base: zone 10 with a base of 3000 ft ends at FL55.
  return {kClasses[number % std::size(kClasses)], fmt::format("Zone {}", number),
          base == 0 ? "GND" : fmt::format("{} FT", base), fmt::format("FL{}", base / 100 + 20 + 5 * (number % 9)),
          number % 5 == 0 ? Circle(centre, radius) : Polygon(corners)};
}

}  // namespace

std::string InventAirspace() {
  std::string text = "* Made up. Not for navigation.\r\n\r\n";
  for (const Zone& zone : ListZones()) text += zone.Text();
  return text;
}

// The count includes the eight fixed zones: 10 adds Zone 8 and Zone 9, and 8 or fewer adds none.
std::string InventCrowdedAirspace(int count) {
  std::string text = InventAirspace();
  for (auto number = static_cast<int>(ListZones().size()); number < count; ++number) text += ScatterZone(number).Text();
  return text;
}

}  // namespace orvane
