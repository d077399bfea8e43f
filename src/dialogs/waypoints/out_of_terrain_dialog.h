#pragma once

#include <string_view>

#include "glide/waypoints/waypoint_files.h"

namespace orvane {

struct DialogContext;

/// The text is shown as it is.
OutOfTerrainAnswer ShowWaypointOutOfTerrainDialog(const DialogContext& context, std::string_view text);

}  // namespace orvane
