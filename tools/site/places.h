#pragma once

#include <string_view>
#include <vector>

#include "maps/archives.h"
#include "site/landscape.h"

namespace orvane {

/// Home first.
std::vector<MapWaypoint> InventWaypoints(const Landscape& land);
/// Water, towns, roads, a railway and the heights of summits.
std::vector<MapLayer> InventTopology(const Landscape& land);

}  // namespace orvane
