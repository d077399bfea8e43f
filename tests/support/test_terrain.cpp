#include "support/test_terrain.h"

#include <cmath>

#include "geodata/terrain/raw_raster.h"

namespace orvane {

std::unique_ptr<TerrainRaster> MakeRaster(ScreenBounds bounds, double step,
                                          const std::function<double(GeoPoint)>& height) {
  const RasterGrid grid{bounds, step, static_cast<int>(std::lround((bounds.North - bounds.South) / step)),
                        static_cast<int>(std::lround((bounds.East - bounds.West) / step))};
  std::vector<std::int16_t> heights;
  for (int row = 0; row < grid.Rows; ++row) {
    for (int column = 0; column < grid.Columns; ++column) {
      heights.push_back(static_cast<std::int16_t>(std::lround(height(grid.CellCentre(column, row)))));
    }
  }
  return std::make_unique<RawTerrainRaster>(grid, std::move(heights));
}

}  // namespace orvane
