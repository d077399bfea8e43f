#pragma once

#include <optional>

#include "util/geo_point.h"

namespace orvane {

struct Dialogs;

enum class WaypointTypeFilter { All, Airport, Landable, Turnpoint, PrimaryFile, AdditionalFile };

struct WaypointSearch {
  /// The aircraft, when absent.
  std::optional<GeoPoint> Around;
  /// In place of the filter that the pilot last chose.
  std::optional<WaypointTypeFilter> Type;
  /// Begins with the shortest distance filter.
  bool Near = false;
};

/// The index of the waypoint that the pilot chose, if any.
std::optional<int> ShowWaypointSelectDialog(Dialogs& dialogs, const WaypointSearch& search = {});

}  // namespace orvane
