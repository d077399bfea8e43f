#pragma once

#include <optional>

#include "geodata/terrain/raster.h"
#include "util/geo_point.h"

namespace orvane {

/// A straight descent, linear in latitude, longitude and altitude from one end to the other.
struct DescentLine {
  GeoPoint From;
  GeoPoint To;
  double StartAltitude = 0;  ///< Metres above sea level, at `From`.
  double EndAltitude = 0;    ///< At `To`.
  double Clearance = 0;      ///< How high above the ground it must stay, in metres.
};

/// How far along `line`, from 0 at its start to 1 at its end, it first comes down to its clearance above the ground;
/// nothing when it stays above all the way. Each cell that the line crosses counts at its own height, neither rounded
/// nor interpolated, so the answer lies within the cell where the descent truly meets it, never beyond. Voids, and the
/// world beyond the raster, count as sea level. `raster` may be null, for no terrain; the caller holds its lock.
///
/// The walk crosses a block of cells in one step wherever the descent clears the block's highest cell, and looks closer
/// only where it does not, so a long line costs tens of blocks rather than thousands of cells.
std::optional<double> FindGroundContact(TerrainRaster* raster, const DescentLine& line);

/// The height that FindGroundContact counts at a position, in metres: its cell's, or where the cells are not known
/// one by one, the highest of the smallest block that is. Sea level without terrain and beyond it.
double GroundUnder(TerrainRaster* raster, GeoPoint position);

}  // namespace orvane
