#include "geodata/terrain/raw_raster.h"

#include <cstdlib>
#include <utility>

namespace orvane {

RawTerrainRaster::RawTerrainRaster(const RasterGrid& grid, std::vector<std::int16_t> heights)
    : TerrainRaster(grid), heights_(std::move(heights)) {
  for (std::int16_t& height : heights_) {
    if (std::abs(height) > kLargestSample) height = kNoData;
  }
}

int RawTerrainRaster::GetFieldAt(int x, int y) {
  const int column = x / kCellParts;
  const int row = y / kCellParts;
  const std::size_t stride = Grid().Columns;
  const std::int16_t* cell = &heights_[row * stride + column];
  if (column + 1 >= Grid().Columns || row + 1 >= Grid().Rows) return *cell;
  return Interpolate({cell[0], cell[1], cell[stride], cell[stride + 1]}, x % kCellParts, y % kCellParts);
}

}  // namespace orvane
