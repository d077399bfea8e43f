/*
 * Samples the height function over the bounds and moves the samples, without copying them, into a
 * raster held in memory.
 */
#include "support/test_terrain.h"

#include <utility>

#include "geodata/terrain/raw_raster.h"
#include "maps/raster_files.h"

namespace orvane {

std::unique_ptr<TerrainRaster> MakeRaster(ScreenBounds bounds, double step,
                                          const std::function<double(GeoPoint)>& height) {
  RasterData data = SampleRaster(bounds, step, height);
  return std::make_unique<RawTerrainRaster>(data.Grid, std::move(data.Samples));
}

}  // namespace orvane
