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

struct Candidate {
  int Index;
  double ArrivalHeight;
  bool IsAirport;
};

std::optional<int> PlaceOf(const std::vector<int>& list, std::optional<int> waypoint) {
  const auto found = std::find(list.begin(), list.end(), waypoint);
  return found == list.end() ? std::nullopt : std::optional<int>(found - list.begin());
}

}  // namespace

double AbortLandables::ArrivalHeightAtWaypoint(const SensorData& sensor, const DerivedData& derived,
                                               const WaypointRecord& waypoint) const {
  const GlideLeg leg = InWind(ComputeDistanceBearing(sensor.FixPosition, waypoint.Position), derived);
  const double glide = polar_.Get()->SolveFinalGlide(polar_.GetSafetyMacCready(), leg).Altitude;
  return derived.NavAltitude - glide - waypoint.Altitude - settings_.SafetyAltitudeArrival;
}

/// The airports within reach, or failing those every landable that no terrain hides; the highest arrival first.
std::vector<int> AbortLandables::RankLandables(const SensorData& sensor, const DerivedData& derived) const {
  const WaypointList& waypoints = task_.Waypoints();
  const auto is_behind_terrain = [&](const WaypointRecord& waypoint) {
    const DistanceBearing leg = ComputeDistanceBearing(sensor.FixPosition, waypoint.Position);
    return reach_.CheckFinalGlideThroughTerrain(sensor, derived, leg.Bearing, leg.Distance).Distance < leg.Distance;
  };

  std::vector<Candidate> candidates;
  for (const int index : waypoints.NearestLandables(sensor.FixPosition, kCandidates)) {
    const double height = ArrivalHeightAtWaypoint(sensor, derived, waypoints[index]);
    if (height >= 0 && is_behind_terrain(waypoints[index])) continue;
    candidates.push_back({index, height, waypoints[index].Has(kAirportFlag)});
  }

  const auto is_second_best = [](const Candidate& candidate) {
    return !candidate.IsAirport || candidate.ArrivalHeight < 0;
  };
  if (!std::all_of(candidates.begin(), candidates.end(), is_second_best)) std::erase_if(candidates, is_second_best);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.ArrivalHeight > b.ArrivalHeight; });

  std::vector<int> list;
  for (const Candidate& candidate : candidates) {
    if (list.size() < kListLength) list.push_back(candidate.Index);
  }
  return list;
}

void AbortLandables::SelectAbortLandables(const SensorData& sensor, const DerivedData& derived) {
  const auto task_data = task_.Lock();
  if (!task_.TaskAborted) return;

  std::vector<int> list = RankLandables(sensor, derived);
  const auto keep_if_reachable = [&](std::optional<int> index, std::size_t place_when_full) {
    const WaypointRecord* waypoint = task_.Waypoints().Find(index);
    if (!waypoint || PlaceOf(list, index) || ArrivalHeightAtWaypoint(sensor, derived, *waypoint) <= 0) return;
    list.insert(list.begin() + std::min(list.size(), place_when_full), *index);
    list.resize(std::min(list.size(), kListLength));
  };
  const std::optional<int> old_best = task_data.State.TaskPoints[0].Index;
  const std::optional<int> old_active =
      task_.HasActivePoint() ? task_data.State.TaskPoints[*task_data.State.ActiveTaskPoint].Index : std::nullopt;
  keep_if_reachable(settings_.HomeWaypoint.Get(), kHomePlace);
  keep_if_reachable(old_active, kChoicePlace);

  for (std::size_t place = 0; place < kListLength; ++place) {
    task_data.State.TaskPoints[place].Index = place < list.size() ? std::optional(list[place]) : std::nullopt;
  }
  task_data.State.ActiveTaskPoint = PlaceOf(list, old_active);
  if (task_data.State.ActiveTaskPoint || list.empty()) return;

  task_data.State.ActiveTaskPoint = 0;
  task_.SelectActiveWaypoint();
  AnnounceNewBest(old_best, list.front());
}

void AbortLandables::AnnounceNewBest(std::optional<int> old_best, int new_best) {
  const WaypointList& waypoints = task_.Waypoints();
  const WaypointRecord* old = waypoints.Find(old_best);
  if (!old || ComputeDistance(old->Position, waypoints[new_best].Position) > kSameAirfield) {
    messages_.ShowStatusMessage("Closest Airfield Changed!");
  }
}

}  // namespace orvane
