#pragma once

#include <string_view>
#include <vector>

#include "maps/archives.h"
#include "site/landscape.h"

namespace orvane {

/// The glider field, which lies on the valley floor.
inline constexpr Spot kHome{0, -0.6};

/// Home first.
std::vector<MapWaypoint> InventWaypoints(const Landscape& land);
/// Water, towns, roads, a railway and the heights of summits.
std::vector<MapLayer> InventTopology(const Landscape& land);

}  // namespace orvane
