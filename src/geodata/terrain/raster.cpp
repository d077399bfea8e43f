/*
 * Checks and measures a raster's grid and sets up how positions are looked up in it. IsPlausible
 * bounds rows and columns so that positions in 1/256 cell fit an int, which RasterSampler's
 * constructor relies on when it multiplies them. A raster that knows no larger blocks answers
 * GetGroundBlock from its own GetFieldAt.
 */
#include "geodata/terrain/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "util/geometry.h"

namespace orvane {
namespace {

// Keeps a position in 1/256 cell well within an int.
constexpr int kLongestSide = 1 << 22;

/// A spacing as a whole number of cells, at least one, in 1/256 cell.
int RoundingStep(double spacing, double cell) {
  const double cells = std::floor(std::abs(spacing) / cell + 0.5);
  // Zero spacing gives one cell, 256; 2.5 cells round up to 3, giving 768. The cap comes before
  // the cast and keeps the product within 2^30.
  return kCellParts * (cells >= 1 ? static_cast<int>(std::min<double>(cells, kLongestSide)) : 1);
}

}  // namespace

bool RasterGrid::IsPlausible() const {
  const auto is_angle = [](double degrees) { return std::abs(degrees) <= 720; };
  // A NaN fails these comparisons, so it is refused too.
  return is_angle(Bounds.West) && is_angle(Bounds.East) && is_angle(Bounds.South) && is_angle(Bounds.North) &&
         Bounds.West < Bounds.East && Bounds.South < Bounds.North && Step > 1e-9 && Step <= 360 && Rows > 0 &&
         Rows <= kLongestSide && Columns > 0 && Columns <= kLongestSide;
}

bool RasterGrid::Contains(GeoPoint position) const {
  return BoundsOverlap({position.Longitude, position.Latitude, position.Longitude, position.Latitude}, Bounds);
}

GeoPoint RasterGrid::Centre() const {
  // Edges of 170 and 200 average 185, which becomes -175.
  return {(Bounds.South + Bounds.North) / 2, std::remainder((Bounds.West + Bounds.East) / 2, 360)};
}

GeoPoint RasterGrid::CellCentre(int column, int row) const {
  return {Bounds.North - (row + 0.5) * Step, Bounds.West + (column + 0.5) * Step};
}

int RasterGrid::GetEffectivePixelSize(double pixel_size) const {
  if (!(pixel_size > 0)) return 1;
  // A degree of longitude is never longer than one of latitude.
  const double diagonal = ToRadians(Step) * kEarthRadius * std::numbers::sqrt2;
  // Clamped while still a double, since a tiny pixel size gives a quotient too large for an int.
  return static_cast<int>(std::clamp<double>(std::ceil(diagonal / pixel_size), 1, kLongestSide));
}

int RasterGrid::StepsInTwoCells(double kilometres) const {
  return std::max(RoundToInt(2 * StepSize() / 1000 / kilometres), 1);
}

GroundBlock TerrainRaster::GetGroundBlock(int column, int row, int /*level*/) {
  // A position on a cell's centre reads that cell alone.
  return {{column, row, column + 1, row + 1}, GetFieldAt(column * kCellParts, row * kCellParts)};
}

// Interpolation needs both steps at a single cell; interpolates_ is declared after them because it
// reads them here.
RasterSampler::RasterSampler(TerrainRaster& raster, SampleSpacing spacing)
    : raster_(&raster),
      west_(raster.Grid().Bounds.West),
      north_(raster.Grid().Bounds.North),
      parts_per_degree_(kCellParts / raster.Grid().Step),
      width_(raster.Grid().Columns * kCellParts),
      height_(raster.Grid().Rows * kCellParts),
      x_step_(RoundingStep(spacing.Longitude, raster.Grid().Step)),
      y_step_(RoundingStep(spacing.Latitude, raster.Grid().Step)),
      interpolates_(raster.IsInMemory() && x_step_ == kCellParts && y_step_ == kCellParts) {}

}  // namespace orvane
