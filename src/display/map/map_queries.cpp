/*
 * Answers lookups on the map by combining what the view shows with the task, the airspaces and the
 * flight data. Each query first copies or snapshots what it needs, then tests waypoints or
 * airspaces against that, so one answer rests on one state of the flight. Results go back as
 * return values, as status messages or, for waypoint details, through the task's selection and a
 * hook.
 */
#include "display/map/map_queries.h"

#include "core/flight_data.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "core/translation.h"
#include "display/map/map_hooks.h"
#include "display/map/map_view.h"
#include "display/map/waypoint_reach.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_details.h"
#include "glide/airspace/airspace_query.h"
#include "glide/polar/active_polar.h"
#include "glide/task/reach_worker.h"
#include "glide/task/task.h"

namespace orvane {

MapQueries::MapQueries(const Settings& settings, const Units& units, const Translation& translation,
                       StatusMessages& messages, const FlightData& flight, Task& task,
                       const AirspaceDatabase& airspaces, const ActivePolar& polar, const ReachWorker& reach,
                       const MapView& view, const MapHooks& hooks)
    : settings_(settings),
      units_(units),
      translation_(translation),
      messages_(messages),
      flight_(flight),
      task_(task),
      airspaces_(airspaces),
      polar_(polar),
      reach_(reach),
      view_(view),
      hooks_(hooks) {}

std::optional<int> MapQueries::NearestVisibleWaypoint(GeoPoint position, double range) const {
  // Projection and scale are copied before the task is locked, so the filter below never has to go
  // back to the view and its mutex.
  const MapProjection projection = view_.Projection();
  const double scale = view_.MapScale();
  const auto task_data = task_.Lock();
  return task_.Waypoints().NearestWaypointIndex(position, range, [&](const WaypointRecord& waypoint) {
    return IsWaypointVisibleAtScale(waypoint, scale) &&
           projection.IsPointInMapArea(projection.GeoToScreen(waypoint.Position));
  });
}

bool MapQueries::PopupNearestWaypointDetails(GeoPoint position, double range, bool use_pan_location) {
  // Outside pan mode the caller's position stands, even with use_pan_location set.
  if (use_pan_location && view_.IsPanMode()) position = view_.PanLocation();
  const std::optional<int> nearest = NearestVisibleWaypoint(position, range);
  if (!nearest) return false;
  // The hook takes no argument, so the selection has to be stored before it is called.
  task_.SelectedWaypoint = nearest;
  hooks_.PopupWaypointDetails();
  return true;
}

bool MapQueries::IsWaypointReachable(int waypoint) const {
  FlightRecords records = flight_.Copy();
  // As on the map: only while the reach holds for what the pilot has set now.
  records.Derived.ReachWanted = reach_.InputsNow(records.Derived);
  const auto polar = polar_.Get();
  const auto task_data = task_.Lock();
  const WaypointRecord* field = task_.Waypoints().Find(waypoint);
  // An index that finds no waypoint counts as not reachable, just like a waypoint that is not
  // landable.
  if (!field || !field->IsLandable()) return false;
  const WaypointReach reach(settings_, *polar, records);
  return reach.IsReachable(waypoint, reach.ArrivalAltitude(field->Position, field->Altitude));
}

bool MapQueries::AirspaceQueryAt(GeoPoint position) {
  const FlightRecords records = flight_.Copy();
  const AirspaceFilter filter(settings_, records.Sensor, records.Derived);
  const ScreenBounds screen = view_.Projection().Bounds();
  // The local keeps hold of the snapshot for as long as the loop walks through it.
  const AirspaceSnapshot airspaces = airspaces_.Snapshot();
  bool found = false;
  for (const Airspace& airspace : *airspaces) {
    // The cheap comparison of bounds comes first, so that most of the work of Contains is spared
    // for airspaces off the screen.
    if (!BoundsOverlap(airspace.Bounds, screen) || !filter.IsDrawn(airspace) || !airspace.Contains(position)) continue;
    // The loop does not stop at the first match: three airspaces stacked over the position give
    // three messages.
    messages_.ShowStatusMessage("Airspace Query", FormatAirspaceDetails(airspace, units_, translation_).Text,
                                MessageType::Airspace);
    found = true;
  }
  return found;
}

void MapQueries::ShowTerrainTopologyDisplay() {
  const auto state = [this](bool on) { return translation_.TranslateText(on ? "ON" : "OFF"); };
  // Topology comes first: with only terrain switched on, the second line reads OFF / ON, in
  // translated words.
  messages_.ShowStatusMessage("Topology / Terrain",
                              "\r\n" + state(settings_.DrawTopology) + " / " + state(settings_.DrawTerrain));
}

}  // namespace orvane
