#pragma once

#include <optional>

#include "util/geo_point.h"

namespace orvane {

class ActivePolar;
class AirspaceDatabase;
class FlightData;
class MapView;
class ReachWorker;
class StatusMessages;
class Task;
class Translation;
class Units;
struct MapHooks;
struct Settings;

/// Answers the pilot's questions about what the map shows. Main thread only.
class MapQueries {
 public:
  MapQueries(const Settings& settings, const Units& units, const Translation& translation, StatusMessages& messages,
             const FlightData& flight, Task& task, const AirspaceDatabase& airspaces, const ActivePolar& polar,
             const ReachWorker& reach, const MapView& view, const MapHooks& hooks);

  /// Among the waypoints that lie on the map and belong to its scale.
  std::optional<int> NearestVisibleWaypoint(GeoPoint position, double range) const;
  /// Selects that waypoint and opens its details; false when there is none. With `use_pan_location`, pan mode looks
  /// round the middle of the map instead.
  bool PopupNearestWaypointDetails(GeoPoint position, double range, bool use_pan_location);

  /// Whether the map rings it in green, or would: a landing place within a safe glide. Takes the flight-data lock.
  bool IsWaypointReachable(int waypoint) const;

  /// Shows a message for each airspace that is drawn over the position; false when there is none.
  bool AirspaceQueryAt(GeoPoint position);

  /// Shows a message that says which of the two are switched on.
  void ShowTerrainTopologyDisplay();

 private:
  const Settings& settings_;
  const Units& units_;
  const Translation& translation_;
  StatusMessages& messages_;
  const FlightData& flight_;
  Task& task_;
  const AirspaceDatabase& airspaces_;
  const ActivePolar& polar_;
  const ReachWorker& reach_;
  const MapView& view_;
  const MapHooks& hooks_;
};

}  // namespace orvane
