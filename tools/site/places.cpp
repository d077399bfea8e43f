/*
 * Turns two hand-written tables, of places and of towns, into waypoints and map layers that fit
 * the generated land. The tables give rough positions, and Settle moves most of them to a valley
 * floor or a summit nearby, so that names and heights agree with the terrain. The river, the road
 * and the railway come from the formulas of the river's course, while side roads and streams
 * follow the drainage of the landscape.
 */
#include "site/places.h"

#include <fmt/core.h>

#include "geodata/relief/colour_ramp.h"

namespace orvane {
namespace {

// Whether a position is used as it stands or moved to the lowest or highest ground nearby.
enum class Lie { Exactly, InValley, OnSummit };

// The table's order is the order of the waypoints, so home must stay first. Tasks and routes look
// places up by name, so a renamed place must be renamed there too.
struct Place {
  const char* Name;
  Spot Near;
  Lie Where;
  const char* Flags;
  const char* Comment = "";
  const char* Details = "";
};

// clang-format off
constexpr Place kPlaces[] = {
    {"Larkfield", kHome, Lie::Exactly, "ATHF", "123.505 09/27 grass",
     "Radio 123.505\r\nRunway 09/27, grass, 900 x 60 m\r\nGliders circuit to the north.\r\n"
     "Call at 5 km when finishing.\r\nThe house thermal is over the Beacon."},
    {"Aldmouth", {38, 5}, Lie::InValley, "AT", "118.430 07/25 asphalt",
     "Tower 118.430\r\nRunway 07/25, asphalt, 2200 m\r\nCall before entering the zone.\r\nGliders land on the grass."},
    {"Heronsby", {-33, -13.5}, Lie::Exactly, "AT", "122.480 08/26 grass",
     "Radio 122.480\r\nRunway 08/26, grass, 750 m\r\nAerotow retrieves at weekends."},
    {"Sallow Heath", {6, -38}, Lie::InValley, "AT", "130.130 18/36 grass",
     "Radio 130.130\r\nRunway 18/36, grass, 1000 m\r\nWinch cables to 500 m. Do not overfly."},
    {"Highcombe", {-8, 36}, Lie::InValley, "AT", "124.755 mountain strip",
     "Radio 124.755\r\nGrass, 550 m, sloping\r\nAlways land up the valley."},
    {"Abbey Meadow", {13, 4.6}, Lie::Exactly, "LT", "400 m, wires at the east end"},
    {"West Shore", {-17.5, -7}, Lie::Exactly, "L", "350 m, soft after rain"},
    {"Rook Farm", {20, -21}, Lie::InValley, "L", "Stubble from August"},
    {"Long Acre", {-21, -31}, Lie::InValley, "L", "500 m, level"},
    {"Shepherd's Flat", {-31, 12}, Lie::InValley, "L", "300 m, mind the sheep"},
    {"Beacon", {-1, 5}, Lie::OnSummit, "TS", "Mast on the summit"},
    {"Raven Crag", {24, 25}, Lie::OnSummit, "T", "Summit cross"},
    {"Greyhorn", {-24, 23}, Lie::OnSummit, "T", "Cable-car station"},
    {"Chalk Tower", {-14, -19}, Lie::OnSummit, "T", "Lookout tower"},
    {"Eagle Head", {9, 12}, Lie::OnSummit, "T"},
    {"Widow's Peak", {-12, 8}, Lie::OnSummit, "T"},
    {"Hare Down", {7, -9}, Lie::OnSummit, "T", "Wind farm"},
    {"Snowcap", {5, 47}, Lie::OnSummit, "T"},
    {"Three Sisters", {-46, 38}, Lie::OnSummit, "T"},
    {"Far Fell", {46, 44}, Lie::OnSummit, "T"},
    {"Old Viaduct", {-52, -19}, Lie::InValley, "T"},
    {"Sugar Works", {42, -42}, Lie::InValley, "T", "Chimney"},
    {"Priory Ruin", {-42, -47}, Lie::InValley, "T"},
};

// The radius is a mean in kilometres, as OutlineTown makes the edge ragged. A town in a valley
// also gets a road down to the river; one placed exactly does not.
struct Town {
  const char* Name;
  Spot Near;
  double Radius;
  Lie Where = Lie::InValley;
};

constexpr Town kTowns[] = {
    {"Larkham", {3.4, -2.2}, 0.9, Lie::Exactly}, {"Merefoot", {-15.5, -10}, 0.6, Lie::Exactly},
    {"Aldmouth", {44, 9}, 2.4}, {"Abbotsford", {18, 2.6}, 0.7, Lie::Exactly}, {"Heronsby", {-38, -13}, 1.1},
    {"Fernley", {4, 10}, 0.35}, {"Stonebeck", {-16, 14}, 0.35}, {"Ravensdale", {20, 18}, 0.4},
    {"Highcombe", {-11, 31}, 0.4}, {"Coldwell", {36, 38}, 0.35}, {"Thornby", {-42, 22}, 0.4},
    {"Oxlea", {-3, -13}, 0.5}, {"Sallow", {11, -34}, 1.2}, {"Wheatley", {35, -30}, 0.9}, {"Priors End", {-34, -40}, 0.8},
};
// clang-format on

Spot Settle(const Landscape& land, Spot near, Lie where) {
  // Kilometres to each side, so the search covers a square of 4 by 4 km.
  constexpr double kSearch = 2;
  if (where == Lie::Exactly) return near;
  return where == Lie::InValley ? land.LowestNear(near, kSearch) : land.HighestNear(near, kSearch);
}

// Makes a single line without a label. The shift moves the whole line, so that two shapes can
// follow one path side by side.
ShapeData ToShape(const Path& path, Spot shift = {}) {
  std::vector<GeoPoint> line;
  for (const Spot spot : path) line.push_back((spot + shift).Position());
  return {{line}};
}

/// The main river in short pieces, so that the map reads only what it shows.
std::vector<ShapeData> MakeRiver() {
  constexpr int kPiece = 4;
  constexpr int kStepsInPiece = 40;
  std::vector<ShapeData> pieces;
  for (double west = -Landscape::kReach; west < Landscape::kReach; west += kPiece) {
    Path banks;
    for (int step = -kStepsInPiece - 1; step <= kStepsInPiece + 1; ++step) {
      // Runs east along the north bank for negative steps and back west along the south bank. A
      // piece reaches from 0.18 km before its start to 0.08 km past its end, so neighbours overlap
      // and no gap shows between them.
      const double east = west + kPiece * (1.02 - std::abs(step) * 1.04 / kStepsInPiece);
      banks.push_back(Landscape::River(east) + Spot{0, (step < 0 ? 1 : -1) * Landscape::RiverHalfWidth(east)});
    }
    pieces.push_back(ToShape(banks));
  }
  return pieces;
}

/// Beside the main river, without its small bends.
Path AlongValley(double north) {
  Path path;
  for (double east = -Landscape::kReach; east <= Landscape::kReach; east += 0.5) {
    Spot sum;
    for (int step = -4; step <= 4; ++step) {
      const double at = east + step * 0.3;
      // Starts from the bank rather than the middle, on the side given by the sign of `north`. For
      // -1.1 the line runs 1.18 km south of the middle where the half width is 0.07, and 2.44 km
      // where it is 1.12, clear of the lake.
      sum = sum + Landscape::River(at) + Spot{0, north + std::copysign(1.2 * Landscape::RiverHalfWidth(at), north)};
    }
    // The mean of the nine samples above, which span 2.4 km; the divisor must match their number.
    path.push_back(sum * (1.0 / 9));
  }
  return path;
}

Path OutlineTown(Spot centre, double radius) {
  Path outline;
  // Bearings 0 and 360 give the same point, which closes the outline.
  for (int bearing = 0; bearing <= 360; bearing += 6) {
    const Spot out = Spot::Towards(bearing, 1);
    // The noise is read along a circle around the town's own position, so the edge meets itself
    // without a jump and towns differ in shape. A radius of 1 km varies between 0.55 and 1.45.
    const double ragged = 1 + 0.45 * SmoothNoise(centre.East + 2.2 * out.East, centre.North + 2.2 * out.North);
    outline.push_back(centre + out * (radius * ragged));
  }
  return outline;
}

std::vector<ShapeData> FindSummits(const Landscape& land) {
  constexpr double kSpacing = 10;
  constexpr double kLowest = 900;
  std::vector<ShapeData> summits;
  for (double east = -55; east < Landscape::kReach; east += kSpacing) {
    for (double north = -55; north < Landscape::kReach; north += kSpacing) {
      // Each search reaches 3.3 km to either side of points 10 km apart, so the squares don't
      // overlap and no summit is found twice.
      const Spot top = land.HighestNear({east, north}, kSpacing / 3);
      const double height = land.Height(top);
      // The highest spot of a square may lie on its edge, on a slope that goes on rising outside.
      // Higher ground within 1 km gives that away.
      if (height < kLowest || land.Height(land.HighestNear(top, 1)) > height) continue;
      summits.push_back({{{top.Position()}}, fmt::format("+{:.0f}", height)});
    }
  }
  return summits;
}

}  // namespace

std::vector<MapWaypoint> InventWaypoints(const Landscape& land) {
  std::vector<MapWaypoint> waypoints;
  for (const Place& place : kPlaces) {
    // Settled first, so that the position and the height given below belong to the same spot.
    const Spot spot = Settle(land, place.Near, place.Where);
    waypoints.push_back({place.Name, spot.Position(), land.Height(spot), place.Flags, place.Comment, place.Details});
  }
  return waypoints;
}

std::vector<MapLayer> InventTopology(const Landscape& land) {
  constexpr int kDot = 1;
  // Moves side roads 150 m east and 50 m north, since they follow the same cells as the streams
  // and would otherwise cover them.
  constexpr Spot kBesideStream{0.15, 0.05};
  MapLayer towns{{"towns", 100, 0, std::nullopt, {235, 205, 95}}, ShapeKind::Polygons};
  MapLayer names{{"town_names", 10, 0, 0, {}}, ShapeKind::Points};
  MapLayer streams{{"streams", 15, 0, std::nullopt, kWaterColour}, ShapeKind::Lines};
  // Starts with the road along the main valley; the loop over the towns adds the side roads.
  MapLayer roads{{"roads", 20, 0, std::nullopt, {190, 70, 50}}, ShapeKind::Lines, {ToShape(AlongValley(-1.1))}};

  for (const Path& stream : land.Streams()) streams.Shapes.push_back(ToShape(stream));
  for (const Town& town : kTowns) {
    // One settled centre serves the outline, the name and the road, which keeps the three
    // together.
    const Spot centre = Settle(land, town.Near, town.Where);
    towns.Shapes.push_back(ToShape(OutlineTown(centre, town.Radius)));
    names.Shapes.push_back({{{centre.Position()}}, town.Name});
    if (town.Where == Lie::InValley) roads.Shapes.push_back(ToShape(land.WayDown(centre), kBesideStream));
  }
  return {
      towns,
      streams,
      {{"river", 100, 0, std::nullopt, kWaterColour}, ShapeKind::Polygons, MakeRiver()},
      roads,
      {{"railway", 10, 0, std::nullopt, {70, 70, 70}}, ShapeKind::Lines, {ToShape(AlongValley(-1.6))}},
      names,
      {{"summits", 3, kDot, 0, {110, 75, 45}}, ShapeKind::Points, FindSummits(land)},
  };
}

}  // namespace orvane
