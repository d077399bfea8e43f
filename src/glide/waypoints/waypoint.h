#pragma once

#include <cstddef>
#include <cstdint>
#include "core/geo_point.h"
#include "glide/waypoints/waypoint_text.h"

namespace orvane {

/// The bits of WaypointRecord::Flags.
enum WaypointFlag : std::uint32_t {
  kAirportFlag = 1,
  kTurnpointFlag = 2,
  kLandpointFlag = 4,
  kHomeFlag = 8,
  kStartFlag = 16,
  kFinishFlag = 32,
  kRestrictedFlag = 64,
  kWaypointFlag = 128,
};

/// The values of WaypointRecord::FileIndex. A deleted waypoint keeps its place in the list but is not written.
enum WaypointFileIndex : int {
  kDeletedWaypoint = -1,
  kPrimaryWaypointFile = 0,
  kAdditionalWaypointFile = 1,
};

struct WaypointRecord {
  /// The characters that a name or a comment may have.
  static constexpr std::size_t kMaxText = 50;

  // Flags sits beside Number so that the record has no padding.
  int Number = 0;
  std::uint32_t Flags = 0;
  GeoPoint Position{};
  double Altitude = 0;
  WaypointText Name{};
  WaypointText Comment{};
  int Zoom = 0;  ///< Ten times the largest map scale that shows it; 0 for no limit.
  int FileIndex = kPrimaryWaypointFile;
  WaypointText Details{};  ///< From the airfield file, with CR LF after each line.

  bool Has(WaypointFlag flag) const { return (Flags & flag) != 0; }
  bool IsLandable() const { return Has(kAirportFlag) || Has(kLandpointFlag); }
  bool operator==(const WaypointRecord&) const = default;
};

inline bool IsWaypointVisibleAtScale(const WaypointRecord& waypoint, double map_scale) {
  constexpr double kLargestScale = 10;
  return map_scale <= kLargestScale && (waypoint.Zoom == 0 || map_scale * 10 <= waypoint.Zoom);
}

}  // namespace orvane
