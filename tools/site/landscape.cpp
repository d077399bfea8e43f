/*
 * Makes the terrain by simulated erosion on a grid of cells, and answers questions about heights
 * and streams. The constructor raises a rough surface, floods it from the river to give every cell
 * a way to drain, and then repeats rounds of collecting rain, cutting valleys and crumbling cliffs
 * before it samples the result. The steps share arrays indexed by cell, and each relies on what
 * the one before left there. Streams and WayDown later follow the same drainage links.
 */
#include "site/landscape.h"

#include <algorithm>
#include <queue>

namespace orvane {
namespace {

constexpr double kStep = 0.00125;
constexpr int kColumns = 1280;
constexpr int kRows = 900;
constexpr int kCells = kColumns * kRows;
constexpr double kCellEast = kStep * Spot::kPerDegreeEast;
constexpr double kCellNorth = kStep * Spot::kPerDegreeNorth;

constexpr double kHomeHeight = 345;
constexpr int kErosionRounds = 10;
constexpr double kSteepestSlope = 620;   // metres per kilometre
constexpr double kStreamCatchment = 22;  // square kilometres

// Rises from 0 at `from` to 1 at `to`, level at both ends; a quarter of the way along it gives
// 0.16. The two bounds must differ.
double SmoothStep(double from, double to, double value) {
  const double share = std::clamp((value - from) / (to - from), 0.0, 1.0);
  return share * share * (3 - 2 * share);
}

double RiverLevel(double east) { return 330 - 0.9 * east; }

/// The slope, in metres per kilometre, of a stream that drains one square kilometre.
double Uplift(Spot spot) {
  const double across = spot.North - Landscape::River(spot.East).North;
  const double massifs = SmoothNoise(spot.East / 17 + 5, spot.North / 13 + 9);
  const double mountains = SmoothStep(0, 7, across) * (215 + 85 * massifs);
  const double downs = SmoothStep(2, 9, -across) * (1 - 0.8 * SmoothStep(12, 42, -across)) * (85 + 65 * massifs);
  // The constant 2 keeps the slope above zero even on flat land, so that CutValleys puts each cell
  // higher than the one it drains into.
  return 2 + mountains + downs;
}

/// Calls `visit` with each neighbouring cell and its distance.
template <class Visit>
void ForNeighbours(int cell, Visit visit) {
  const double diagonal = std::hypot(kCellEast, kCellNorth);
  // The bounds leave out rows and columns beyond the edge, since a bare index would wrap to the
  // other side of the grid. A corner cell has 3 neighbours, an edge cell 5 and an inner one 8.
  for (int down = cell < kColumns ? 0 : -1; down <= (cell < kCells - kColumns ? 1 : 0); ++down) {
    for (int right = cell % kColumns == 0 ? 0 : -1; right <= ((cell + 1) % kColumns == 0 ? 0 : 1); ++right) {
      if (down || right)
        visit(cell + down * kColumns + right, down && right ? diagonal : down ? kCellNorth : kCellEast);
    }
  }
}

/// Takes the grid's corners out of a path, and leaves its ends in place.
Path Smoothed(Path path) {
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t index = 1; index + 1 < path.size(); ++index) {
      path[index] = (path[index - 1] + path[index] * 2 + path[index + 1]) * 0.25;
    }
  }
  return path;
}

}  // namespace

Landscape::Landscape() : uplift_(kCells), height_(kCells), catchment_(kCells), downstream_(kCells, -1) {
  const GeoPoint middle = Spot::kOrigin;
  terrain_.Grid = {{middle.Longitude - kStep * kColumns / 2, middle.Latitude - kStep * kRows / 2,
                    middle.Longitude + kStep * kColumns / 2, middle.Latitude + kStep * kRows / 2},
                   kStep,
                   kRows,
                   kColumns};
  RaiseLand();
  FloodFromRiver();
  for (int round = 0; round < kErosionRounds; ++round) {
    // The first round keeps the ways found by the flood, because the rough surface still has
    // hollows where no neighbour is lower.
    if (round > 0) ChooseSteepestWays(round);
    CollectRain();
    CutValleys();
    CrumbleCliffs();
  }
  SampleTerrain();
}

Spot Landscape::River(double east) {
  // The divisor grows with the width, so the bends almost vanish in the lake: a half width of 1.05
  // km divides them by 23.
  const double meanders = 0.45 * SmoothNoise(east / 1.1, 3.5) / (1 + 20 * RiverHalfWidth(east) * RiverHalfWidth(east));
  return {east, -2.2 + 0.3 * east + 1.6 * std::sin(east / 7) + meanders};
}

double Landscape::RiverHalfWidth(double east) {
  const double lake = SmoothStep(-15, -11, east) * (1 - SmoothStep(-6.5, -3.5, east));
  return 0.07 + lake * (1.05 + 0.4 * SmoothNoise(east / 1.3, 7.5));
}

int Landscape::CellAt(Spot spot) const {
  // Columns count from the west and rows from the north. The middle falls in column 640 and row
  // 450; spots outside the grid get the nearest edge cell.
  const int column = std::clamp(TruncateToInt(spot.East / kCellEast + kColumns / 2.0), 0, kColumns - 1);
  const int row = std::clamp(TruncateToInt(kRows / 2.0 - spot.North / kCellNorth), 0, kRows - 1);
  return row * kColumns + column;
}

Spot Landscape::SpotOf(int cell) const { return Spot::Of(terrain_.Grid.CellCentre(cell % kColumns, cell / kColumns)); }

Spot Landscape::ExtremeNear(Spot spot, double kilometres, int sign) const {
  Spot best = spot;
  for (double east = -kilometres; east <= kilometres; east += kCellEast) {
    for (double north = -kilometres; north <= kilometres; north += kCellNorth) {
      const Spot candidate = spot + Spot{east, north};
      // The sign turns the search for the highest spot into one for the lowest. On equal heights
      // the earlier candidate stays.
      if (sign * Height(candidate) > sign * Height(best)) best = candidate;
    }
  }
  return SpotOf(CellAt(best));
}

/// A lumpy first surface, which only decides where the streams begin to run.
void Landscape::RaiseLand() {
  for (int cell = 0; cell < kCells; ++cell) {
    const Spot spot = SpotOf(cell);
    const double across = std::abs(spot.North - River(spot.East).North);
    uplift_[cell] = static_cast<float>(Uplift(spot));
    height_[cell] = static_cast<float>(InventedHeight((spot * 3).Position()) + 12 * across);
    // Cells between the banks drain into themselves, which marks them as the end of every way
    // down.
    if (across > RiverHalfWidth(spot.East)) continue;
    downstream_[cell] = cell;
    height_[cell] = static_cast<float>(RiverLevel(spot.East));
  }
}

/// Lets the water rise, so that each hollow drains over its lowest rim.
void Landscape::FloodFromRiver() {
  using Shore = std::pair<float, int>;
  // The lowest shore cell comes first, so a hollow with rims at 40 and 60 m is entered over the
  // one at 40.
  std::priority_queue<Shore, std::vector<Shore>, std::greater<>> shore;
  for (int cell = 0; cell < kCells; ++cell) {
    if (downstream_[cell] == cell) shore.emplace(0, cell);
  }
  while (!shore.empty()) {
    const int cell = shore.top().second;
    shore.pop();
    ForNeighbours(cell, [&](int neighbour, double) {
      if (downstream_[neighbour] >= 0) return;
      // Set when the cell is queued, not when it is taken out, so each cell is queued once. It
      // points to a cell already reached, so no loops can form.
      downstream_[neighbour] = cell;
      shore.emplace(height_[neighbour], neighbour);
    });
  }
}

/// Chance has a say, or the streams would run along the grid.
void Landscape::ChooseSteepestWays(int round) {
  for (int cell = 0; cell < kCells; ++cell) {
    if (downstream_[cell] == cell) continue;
    double steepest = 0;
    ForNeighbours(cell, [&](int neighbour, double distance) {
      const double drop = height_[cell] - height_[neighbour];
      // Only lower neighbours count, which keeps the ways free of loops.
      if (drop <= 0) return;
      const double slope = drop / distance * (1 + 0.3 * LatticeValue(cell + round, neighbour));
      if (slope > steepest) downstream_[cell] = neighbour;
      steepest = std::max(steepest, slope);
    });
  }
}

void Landscape::CollectRain() {
  std::vector<int> inflows(kCells);
  for (const int below : downstream_) ++inflows[below];
  std::ranges::fill(catchment_, static_cast<float>(kCellEast * kCellNorth));

  upstream_order_.clear();
  for (int source = 0; source < kCells; ++source) {
    // Follows the water down until it meets a cell that still waits for another inflow. With two
    // tributaries, the first walk stops there and the second carries on with the full catchment.
    // River cells count themselves as an inflow, so they never reach zero and stay out of the
    // order.
    for (int cell = source; inflows[cell] == 0; cell = downstream_[cell]) {
      inflows[cell] = -1;
      upstream_order_.push_back(cell);
      catchment_[downstream_[cell]] += catchment_[cell];
      --inflows[downstream_[cell]];
    }
  }
  // Reversed, each cell comes after the one below it, as CutValleys needs.
  std::ranges::reverse(upstream_order_);
}

/// The more water a stream carries, the flatter it runs.
void Landscape::CutValleys() {
  for (const int cell : upstream_order_) {
    const int below = downstream_[cell];
    // An uplift of 200 gives 191 m per km with a catchment of 1 square kilometre, but 20 with 100.
    const double slope = std::min<double>(uplift_[cell] / std::sqrt(catchment_[cell] + 0.1), kSteepestSlope);
    height_[cell] = height_[below] + static_cast<float>(slope * (SpotOf(cell) - SpotOf(below)).Length());
  }
}

/// Where a high valley borders on a low one, the low one eats into it.
void Landscape::CrumbleCliffs() {
  const auto crumble = [this](int cell) {
    const double steepest = std::min(kSteepestSlope, 30 + 2.6 * uplift_[cell]);
    ForNeighbours(cell, [&](int neighbour, double distance) {
      // A lowered cell still lies above the neighbour that lowered it, and heights only fall here,
      // so every cell outside the river keeps a lower neighbour for the next round.
      height_[cell] = std::min(height_[cell], height_[neighbour] + static_cast<float>(steepest * distance));
    });
  };
  for (int cell = 0; cell < kCells; ++cell) crumble(cell);
  // The forward sweep spreads a cut to the east and south; this one spreads it to the west and
  // north.
  for (int cell = kCells - 1; cell >= 0; --cell) crumble(cell);
}

void Landscape::SampleTerrain() {
  for (int cell = 0; cell < kCells; ++cell) {
    double sum = height_[cell];
    int count = 1;
    ForNeighbours(cell, [&](int neighbour, double) {
      sum += height_[neighbour];
      ++count;
    });
    // Level within 0.8 km of home, then blended into the real slopes by 1.5 km.
    const double off_runway = SmoothStep(0.8, 1.5, (SpotOf(cell) - kHome).Length());
    terrain_.Samples.push_back(static_cast<std::int16_t>(std::lround(std::lerp(kHomeHeight, sum / count, off_runway))));
  }
}

std::vector<Path> Landscape::Streams() const {
  std::vector<Path> streams;
  std::vector<bool> taken(kCells);
  // Backwards through the order, upstream cells come first, so a stream begins at the first cell
  // with enough water.
  for (auto source = upstream_order_.rbegin(); source != upstream_order_.rend(); ++source) {
    if (catchment_[*source] < kStreamCatchment || taken[*source]) continue;
    Path path = {SpotOf(*source)};
    for (int cell = *source; !taken[cell]; cell = downstream_[cell]) {
      taken[cell] = true;
      // Adds the next cell before testing whether it is taken, so a tributary's line ends on the
      // stream it joins.
      path.push_back(SpotOf(downstream_[cell]));
    }
    streams.push_back(Smoothed(path));
  }
  return streams;
}

Path Landscape::WayDown(Spot from) const {
  Path path = {from};
  // Stops before adding the river cell, so the path ends beside the river; from a spot in the
  // river it is that spot alone.
  for (int cell = CellAt(from); downstream_[cell] != cell; cell = downstream_[cell]) path.push_back(SpotOf(cell));
  return Smoothed(path);
}

}  // namespace orvane
