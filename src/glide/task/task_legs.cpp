/*
 * Puts a leg into the wind, measures the leg that ends at a task point, and works out how high to
 * arrive over a point.
 */
#include "glide/task/task_legs.h"

#include <algorithm>

#include "core/derived_data.h"
#include "core/settings.h"
#include "glide/task/task.h"

namespace orvane {

GlideLeg InWind(DistanceBearing leg, const DerivedData& derived) {
  return {leg.Distance, leg.Bearing, derived.WindSpeed, derived.WindBearing};
}

DistanceBearing LegTo(const Task& task, int point) {
  return ComputeDistanceBearing(task.TurnPosition(point - 1), task.TurnPosition(point));
}

double RequiredArrivalAltitude(const Task& task, const Settings& settings, const DerivedData& derived,
                               std::optional<int> point) {
  constexpr double kFaiHeightLoss = 1000;

  const auto task_data = task.Lock();
  const std::optional<int> final_point = task.FinalTaskPointIndex();
  if (!point) point = final_point;
  const WaypointRecord* waypoint = task.WaypointAt(point);
  const double ground = waypoint ? waypoint->Altitude : 0;
  // The finish rules below count only for the final point of a task that has not been aborted.
  if (point != final_point || task.TaskAborted) return ground + settings.SafetyAltitudeArrival;

  // The larger of the two counts, not their sum: over ground at 300, a margin of 200 and a finish
  // minimum of 300 give 600.
  const double altitude = ground + std::max<double>(settings.SafetyAltitudeArrival, settings.FinishMinHeight);
  if (!settings.FAIFinishHeight || task_data.State().AatEnabled) return altitude;
  // After a start at 2500 the arrival may not be below 1500, even where 600 would do otherwise.
  return std::max(altitude, derived.StartHeight - kFaiHeightLoss);
}

}  // namespace orvane
