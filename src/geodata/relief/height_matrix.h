#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geodata/terrain/raster.h"
#include "util/map_projection.h"

namespace orvane {

/// A value of a raster, and the centre of its cell on the screen.
struct SpotValue {
  PointF Pixel;
  int Value = 0;
};

struct SpotValues {
  SpotValue Maximum;
  SpotValue Minimum;
};

/// A raster's values under the map area, one for each square cell of screen pixels.
class HeightMatrix {
 public:
  /// A raster that is not in memory is read at `coarseness` times the spacing of the cells.
  void SampleHeights(TerrainRaster& raster, const MapProjection& projection, int cell_size, int coarseness = 1);

  Size Extent() const { return size_; }
  /// The pixels that the cells cover, which may reach a little beyond the map area.
  Rect ScreenArea() const { return Rect::At(corner_, {size_.Width * cell_size_, size_.Height * cell_size_}); }
  /// The side of a cell on the ground, in metres.
  double CellGroundSize() const { return cell_ground_size_; }
  /// How many cells the diagonal of one of the raster's own cells spans.
  int EffectiveSpan() const { return effective_span_; }
  /// kNoData where the raster has none.
  const std::int16_t* Row(int row) const { return &heights_[static_cast<std::size_t>(row) * size_.Width]; }

  /// The first of the largest and of the smallest values that lie `margin` pixels or more from the edges.
  std::optional<SpotValues> FindExtremes(int margin) const;

 private:
  PointF CellCentre(int column, int row) const;

  Point corner_;
  Size size_;
  int cell_size_ = 1;
  double cell_ground_size_ = 1;
  int effective_span_ = 1;
  std::vector<std::int16_t> heights_;
};

}  // namespace orvane
