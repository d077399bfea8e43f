#include "glide/task/abort_landables.h"

#include <algorithm>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "glide/polar/active_polar.h"
#include "glide/task/task.h"
#include "glide/task/task_legs.h"
#include "glide/task/terrain_reach.h"

namespace orvane {
namespace {

constexpr std::size_t kCandidates = 20;
constexpr std::size_t kListLength = kMaxTaskPoints;
/// Where these go in a list that is full: home before the last place, which is for the pilot's own choice.
constexpr std::size_t kHomePlace = kListLength - 2;
constexpr std::size_t kChoicePlace = kListLength - 1;
/// A new best field closer than this to the old one is not worth a message.
constexpr double kSameAirfield = 2000;

}  // namespace

double AbortLandables::GlideHeightTo(const DerivedData& derived, DistanceBearing leg) const {
  return polar_.Get()->SolveFinalGlide(polar_.GetSafetyMacCready(), InWind(leg, derived)).Altitude;
}

double AbortLandables::ArrivalHeightAtWaypoint(const SensorData& sensor, const DerivedData& derived,
                                               const WaypointRecord& waypoint) const {
  const double glide = GlideHeightTo(derived, ComputeDistanceBearing(sensor.FixPosition, waypoint.Position));
  return derived.NavAltitude - glide - waypoint.Altitude - settings_.SafetyAltitudeArrival;
}

AbortLandables::Field AbortLandables::AssessField(const SensorData& sensor, const DerivedData& derived,
                                                  int index) const {
  const WaypointRecord& waypoint = task_.Waypoints()[index];
  const DistanceBearing leg = ComputeDistanceBearing(sensor.FixPosition, waypoint.Position);
  const double glide = GlideHeightTo(derived, leg);
  const double arrival = derived.NavAltitude - glide - waypoint.Altitude - settings_.SafetyAltitudeArrival;
  // The glide over the terrain is the one that gives the arrival height, so that the two agree.
  const bool reached = arrival >= 0 && reach_.ClearsTerrain(sensor, derived, leg, glide);
  return {index, arrival, reached};
}

/// The airports reached, or failing those every landable reached and then those too far away; the highest arrival
/// first. A field that the arrival height alone would reach, but the terrain hides, is left out.
std::vector<AbortLandables::Field> AbortLandables::RankLandables(const SensorData& sensor,
                                                                 const DerivedData& derived) const {
  const WaypointList& waypoints = task_.Waypoints();
  const std::vector<int> nearest = waypoints.NearestLandables(sensor.FixPosition, kCandidates);
  // The airports first: once one is reached, no other field is listed, so their glides need not be followed.
  std::vector<std::optional<Field>> airports(nearest.size());
  bool airport_reached = false;
  for (std::size_t place = 0; place < nearest.size(); ++place) {
    if (!waypoints[nearest[place]].Has(kAirportFlag)) continue;
    airports[place] = AssessField(sensor, derived, nearest[place]);
    airport_reached = airport_reached || airports[place]->Reached;
  }

  std::vector<Field> fields;
  for (std::size_t place = 0; place < nearest.size(); ++place) {
    if (airport_reached && !airports[place]) continue;
    const Field field = airports[place] ? *airports[place] : AssessField(sensor, derived, nearest[place]);
    if (field.Reached || (!airport_reached && field.ArrivalHeight < 0)) fields.push_back(field);
  }
  std::ranges::stable_sort(fields, [](const Field& a, const Field& b) {
    if (a.Reached != b.Reached) return a.Reached;
    return a.ArrivalHeight > b.ArrivalHeight;
  });
  fields.resize(std::min(fields.size(), kListLength));
  return fields;
}

void AbortLandables::SelectAbortLandables(const SensorData& sensor, const DerivedData& derived) {
  auto task_data = task_.Lock();
  if (!task_.TaskAborted) return;

  std::vector<Field> fields = RankLandables(sensor, derived);
  const auto place_of = [&](std::optional<int> index) -> std::optional<std::size_t> {
    const auto found = std::ranges::find(fields, index, &Field::Index);
    return found == fields.end() ? std::nullopt : std::optional<std::size_t>(found - fields.begin());
  };
  // Home and the pilot's own choice join the list only when reached, and never below a field that is not.
  const auto keep_if_reached = [&](std::optional<int> index, std::size_t place_when_full) {
    if (!task_.Waypoints().Find(index) || place_of(index)) return;
    const Field field = AssessField(sensor, derived, *index);
    if (!field.Reached || field.ArrivalHeight <= 0) return;
    const auto reached = static_cast<std::size_t>(std::ranges::count_if(fields, &Field::Reached));
    fields.insert(fields.begin() + std::min(reached, place_when_full), field);
    fields.resize(std::min(fields.size(), kListLength));
  };
  const std::optional<int> old_best = task_data.State().TaskPoints[0].Index;
  const std::optional<int> old_active =
      task_.HasActivePoint() ? task_data.State().TaskPoints[*task_data.State().ActiveTaskPoint].Index : std::nullopt;
  keep_if_reached(settings_.HomeWaypoint.Get(), kHomePlace);
  keep_if_reached(old_active, kChoicePlace);

  for (std::size_t place = 0; place < kListLength; ++place) {
    task_data.State().TaskPoints[place].Index =
        place < fields.size() ? std::optional(fields[place].Index) : std::nullopt;
  }
  // The pilot's choice stands while it is reached, or while nothing is.
  const std::optional<std::size_t> kept = place_of(old_active);
  const bool nothing_reached = fields.empty() || !fields.front().Reached;
  task_data.State().ActiveTaskPoint.reset();
  if (kept && (fields[*kept].Reached || nothing_reached)) task_data.State().ActiveTaskPoint = static_cast<int>(*kept);
  if (task_data.State().ActiveTaskPoint || fields.empty()) return;

  task_data.State().ActiveTaskPoint = 0;
  task_.SelectActiveWaypoint();
  AnnounceNewBest(old_best, fields.front().Index);
}

void AbortLandables::AnnounceNewBest(std::optional<int> old_best, int new_best) {
  const WaypointList& waypoints = task_.Waypoints();
  const WaypointRecord* old = waypoints.Find(old_best);
  if (!old || ComputeDistance(old->Position, waypoints[new_best].Position) > kSameAirfield) {
    messages_.ShowStatusMessage("Closest Airfield Changed!");
  }
}

}  // namespace orvane
