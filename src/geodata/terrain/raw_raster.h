#pragma once

#include <cstdint>
#include <vector>

#include "geodata/terrain/raster.h"

namespace orvane {

/// A grid that is held in memory whole.
class RawTerrainRaster final : public TerrainRaster {
 public:
  /// `heights` holds every cell, row by row from the north.
  RawTerrainRaster(const RasterGrid& grid, std::vector<std::int16_t> heights);

  int GetFieldAt(int x, int y) override;

 private:
  std::vector<std::int16_t> heights_;
};

}  // namespace orvane
