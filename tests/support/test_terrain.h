#pragma once

#include <functional>
#include <memory>

#include "geodata/terrain/terrain.h"

namespace orvane {

/// A grid in memory whose cells, `step` degrees square, hold `height` of their centres:
///   terrain.SetRaster(MakeRaster({7, 46, 9, 48}, 0.01, [](GeoPoint p) { return p.Longitude > 8 ? 2000 : 400; }));
std::unique_ptr<TerrainRaster> MakeRaster(ScreenBounds bounds, double step,
                                          const std::function<double(GeoPoint)>& height);

}  // namespace orvane
