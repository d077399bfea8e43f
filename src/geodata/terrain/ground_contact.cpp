#include "geodata/terrain/ground_contact.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

// A position is pushed this far, in cells, the way the line runs before its cell is taken, so that a point on an edge
// belongs to the cell it is entering.
constexpr double kNudge = 1e-6;
// More levels than any raster of int-sized sides can have.
constexpr int kMostLevels = 16;
// A walk that takes more blocks than this has been caught by rounding. It then ends, as if it met the ground.
constexpr int kMostBlocks = 1 << 22;

/// The line in cells from the raster's north-west corner: columns east, rows south.
struct Walk {
  double X = 0;
  double Y = 0;
  double DeltaX = 0;
  double DeltaY = 0;
  double Altitude = 0;
  double DeltaAltitude = 0;

  double AltitudeAt(double share) const { return Altitude + share * DeltaAltitude; }
  int CellAt(double start, double delta, double share, int cells) const {
    const double nudged = start + share * delta + (delta > 0 ? kNudge : delta < 0 ? -kNudge : 0);
    return std::clamp(static_cast<int>(std::floor(nudged)), 0, cells - 1);
  }
  /// Where the line leaves the span from `low` to `high` of one axis, as a share; infinite when it runs along it.
  static double ExitOf(double start, double delta, int low, int high) {
    if (delta > 0) return (high - start) / delta;
    if (delta < 0) return (low - start) / delta;
    return std::numeric_limits<double>::infinity();
  }
};

/// Where, between two shares of the line, the descent comes down to `ground`, which is flat there.
std::optional<double> ContactOver(const Walk& walk, double from, double to, double ground) {
  const double start = walk.AltitudeAt(from) - ground;
  const double end = walk.AltitudeAt(to) - ground;
  if (start <= 0) return from;
  if (end > 0) return std::nullopt;
  return from + start / (start - end) * (to - from);
}

/// The shares of the line that lie within the grid, by clipping it to each edge in turn; nothing when none does.
std::optional<std::pair<double, double>> ClipToGrid(const Walk& walk, const RasterGrid& grid) {
  double enter = 0;
  double leave = 1;
  const auto clip = [&](double start, double delta, double size) {
    if (delta == 0) return start >= 0 && start <= size;
    double low = -start / delta;
    double high = (size - start) / delta;
    if (low > high) std::swap(low, high);
    enter = std::max(enter, low);
    leave = std::min(leave, high);
    return enter < leave;
  };
  if (!clip(walk.X, walk.DeltaX, grid.Columns) || !clip(walk.Y, walk.DeltaY, grid.Rows)) return std::nullopt;
  return std::pair(enter, leave);
}

double GroundOf(int highest) { return highest == kNoData ? 0 : highest; }

bool Holds(const Rect& cells, int column, int row) {
  return column >= cells.Left && column < cells.Right && row >= cells.Top && row < cells.Bottom;
}

std::optional<double> WalkThroughBlocks(TerrainRaster& raster, const Walk& walk, double from, double to,
                                        double clearance) {
  const RasterGrid& grid = raster.Grid();
  const int top = std::clamp(raster.GroundLevels(), 0, kMostLevels - 1);
  // The block at each level that the descent did not clear, while the walk is within it.
  std::array<Rect, kMostLevels> failed{};
  int level = top;
  double share = from;
  for (int blocks = 0; share < to; ++blocks) {
    if (blocks == kMostBlocks) return share;
    const int column = walk.CellAt(walk.X, walk.DeltaX, share, grid.Columns);
    const int row = walk.CellAt(walk.Y, walk.DeltaY, share, grid.Rows);
    while (level < top && !Holds(failed[level + 1], column, row)) ++level;

    const GroundBlock block = raster.GetGroundBlock(column, row, level);
    const double exit = std::min({to, Walk::ExitOf(walk.X, walk.DeltaX, block.Cells.Left, block.Cells.Right),
                                  Walk::ExitOf(walk.Y, walk.DeltaY, block.Cells.Top, block.Cells.Bottom)});
    const auto contact = ContactOver(walk, share, std::max(exit, share), GroundOf(block.Highest) + clearance);
    if (!contact) {
      share = std::max(exit, std::nextafter(share, to));
    } else if (block.IsFinest || level == 0) {
      return contact;
    } else {
      failed[level--] = block.Cells;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> FindGroundContact(TerrainRaster* raster, const DescentLine& line) {
  Walk walk;
  walk.Altitude = line.StartAltitude;
  walk.DeltaAltitude = line.EndAltitude - line.StartAltitude;
  const auto sea_level_over = [&](double from, double to) { return ContactOver(walk, from, to, line.Clearance); };
  if (!raster) return sea_level_over(0, 1);

  const RasterGrid& grid = raster->Grid();
  double east = std::remainder(line.From.Longitude - grid.Bounds.West, 360);
  if (east < 0 && east + 360 < grid.Bounds.East - grid.Bounds.West) east += 360;
  walk.X = east / grid.Step;
  walk.Y = (grid.Bounds.North - line.From.Latitude) / grid.Step;
  walk.DeltaX = std::remainder(line.To.Longitude - line.From.Longitude, 360) / grid.Step;
  walk.DeltaY = (line.From.Latitude - line.To.Latitude) / grid.Step;

  const auto inside = ClipToGrid(walk, grid);
  if (!inside) return sea_level_over(0, 1);
  if (const auto before = sea_level_over(0, inside->first)) return before;
  if (const auto within = WalkThroughBlocks(*raster, walk, inside->first, inside->second, line.Clearance)) {
    return within;
  }
  return sea_level_over(inside->second, 1);
}

double GroundUnder(TerrainRaster* raster, GeoPoint position) {
  if (!raster) return 0;
  const RasterGrid& grid = raster->Grid();
  double east = std::remainder(position.Longitude - grid.Bounds.West, 360);
  if (east < 0 && east + 360 < grid.Bounds.East - grid.Bounds.West) east += 360;
  const double column = std::floor(east / grid.Step);
  const double row = std::floor((grid.Bounds.North - position.Latitude) / grid.Step);
  if (!(column >= 0 && column < grid.Columns && row >= 0 && row < grid.Rows)) return 0;
  return GroundOf(raster->GetGroundBlock(static_cast<int>(column), static_cast<int>(row), 0).Highest);
}

}  // namespace orvane
