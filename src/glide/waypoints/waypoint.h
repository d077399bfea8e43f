#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include "glide/waypoints/waypoint_text.h"
#include "util/geo_point.h"

namespace orvane {

/// The bits of WaypointRecord::Flags.
enum WaypointFlag : std::uint8_t {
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
enum WaypointFileIndex : std::int8_t {
  kDeletedWaypoint = -1,
  kPrimaryWaypointFile = 0,
  kAdditionalWaypointFile = 1,
};

/// A waypoint as the list holds it. A big file lists millions, so the record is kept to 48 bytes: the airfield
/// details, which few have, are kept by the list beside it (WaypointList::Details).
struct WaypointRecord {
  /// The characters that a name or a comment may have.
  static constexpr std::size_t kMaxText = 50;

  // The narrow fields share eight bytes, so that the record has no padding.
  int Number = 0;
  std::uint8_t Flags = 0;  ///< WaypointFlag bits.
  std::int8_t FileIndex = kPrimaryWaypointFile;
  std::int16_t Zoom = 0;  ///< Ten times the largest map scale that shows it; 0 for no limit.
  GeoPoint Position{};
  // In full precision: a task file stores it as it is, and a height taken from feet must round to the same metres.
  double Altitude = 0;
  WaypointText Name{};
  WaypointText Comment{};

  bool Has(WaypointFlag flag) const { return (Flags & flag) != 0; }
  bool IsLandable() const { return Has(kAirportFlag) || Has(kLandpointFlag); }
  bool operator==(const WaypointRecord&) const = default;
};

static_assert(sizeof(WaypointRecord) == 48);

/// A zoom level as the record holds it. Any level from 100 up already shows the waypoint at every scale.
constexpr std::int16_t ClampWaypointZoom(long long zoom) {
  using Limits = std::numeric_limits<std::int16_t>;
  return static_cast<std::int16_t>(std::clamp<long long>(zoom, Limits::min(), Limits::max()));
}

inline bool IsWaypointVisibleAtScale(const WaypointRecord& waypoint, double map_scale) {
  constexpr double kLargestScale = 10;
  return map_scale <= kLargestScale && (waypoint.Zoom == 0 || map_scale * 10 <= waypoint.Zoom);
}

}  // namespace orvane
