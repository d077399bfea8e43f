#pragma once

#include <span>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

/// The points of a line that keep its shape to within `tolerance` degrees of latitude, east and west measured as
/// much on the ground: fewer, for a map on which that is less than a pixel. The first and the last point are kept.
std::vector<GeoPoint> SimplifyLine(std::span<const GeoPoint> points, double tolerance);

}  // namespace orvane
