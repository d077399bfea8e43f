/*
 * SampleHeights lays a grid of square screen cells over the map area and reads the raster at each
 * cell's centre into one flat array, row after row. FindExtremes later scans that array and turns
 * cells back into screen positions. Both work from the corner, cell size and extent that
 * SampleHeights stores, so it has to run first.
 */
#include "geodata/relief/height_matrix.h"

#include <algorithm>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

// Over this many cells the projection is as good as straight, so only the ends of a run are projected.
constexpr int kCellsInRun = 16;

// Rounds up so that a partly covered cell counts: 101 pixels in cells of 2 give 51 cells. A
// negative length gives 0.
int CellsToCover(int pixels, int cell_size) { return std::max(0, (pixels + cell_size - 1) / cell_size); }

}  // namespace

PointF HeightMatrix::CellCentre(int column, int row) const {
  const double half = (cell_size_ - 1) / 2.0;
  return PointF(corner_ + Point{column, row} * cell_size_) + PointF(half, half);
}

void HeightMatrix::SampleHeights(TerrainRaster& raster, const MapProjection& projection, int cell_size,
                                 int coarseness) {
  const Rect& area = projection.MapArea();
  corner_ = area.TopLeft();
  cell_size_ = cell_size;
  size_ = {CellsToCover(area.Width(), cell_size), CellsToCover(area.Height(), cell_size)};
  cell_ground_size_ = cell_size / projection.PixelsPerMetre();
  effective_span_ = raster.Grid().GetEffectivePixelSize(cell_ground_size_);
  heights_.resize(static_cast<std::size_t>(size_.Width) * size_.Height);

  // Spacing in degrees of latitude; the longitude spacing is divided by the cosine of the latitude
  // because meridians draw together away from the equator.
  const double degrees = raster.IsInMemory() ? 0 : coarseness * cell_size / projection.PixelsPerDegree();
  const RasterSampler sampler(raster, {degrees, degrees / std::cos(ToRadians(projection.PanLocation().Latitude))});

  auto out = heights_.begin();
  for (int row = 0; row < size_.Height; ++row) {
    GeoPoint from = projection.ScreenToGeo(CellCentre(0, row));
    for (int column = 0; column < size_.Width; column += kCellsInRun) {
      // Projected even where it lies past the right edge, so a short last run still divides by the
      // full kCellsInRun.
      const GeoPoint to = projection.ScreenToGeo(CellCentre(column + kCellsInRun, row));
      const double north = (to.Latitude - from.Latitude) / kCellsInRun;
      const double east = (to.Longitude - from.Longitude) / kCellsInRun;
      for (int step = 0, steps = std::min(kCellsInRun, size_.Width - column); step < steps; ++step) {
        const GeoPoint position{from.Latitude + step * north, from.Longitude + step * east};
        *out++ = static_cast<std::int16_t>(sampler.GetTerrainHeight(position));
      }
      from = to;
    }
  }
}

std::optional<SpotValues> HeightMatrix::FindExtremes(int margin) const {
  const int border = CellsToCover(margin, cell_size_);
  std::optional<SpotValues> extremes;
  for (int row = border; row < size_.Height - border; ++row) {
    for (int column = border; column < size_.Width - border; ++column) {
      if (Row(row)[column] == kNoData) continue;
      // Heights below zero count as 0, and the strict comparisons below keep the first of equal
      // values.
      const SpotValue spot{CellCentre(column, row), std::max<int>(Row(row)[column], 0)};
      if (!extremes) extremes = {spot, spot};
      if (spot.Value > extremes->Maximum.Value) extremes->Maximum = spot;
      if (spot.Value < extremes->Minimum.Value) extremes->Minimum = spot;
    }
  }
  return extremes;
}

}  // namespace orvane
