/*
 * Keeps the task figures in the derived record up to date for each fix: distances, times, heights,
 * glide ratios and the final glide state. ComputeTaskStatistics runs its steps in a fixed order,
 * since the later ones read what the earlier ones wrote. Final glide mode feeds the glide
 * calculation, whose height difference then decides on the terrain warning and on forcing final
 * glide. That last decision is stored in the task and takes effect on the next call. The steps
 * take the task-data lock again while their caller holds it, so it has to be re-entrant.
 */
#include "glide/task/task_statistics.h"

#include <algorithm>

#include "core/event_queue.h"
#include "core/flight_data.h"
#include "core/settings.h"
#include "glide/flight/filters.h"
#include "glide/polar/active_polar.h"
#include "glide/task/area_task.h"
#include "glide/task/task.h"
#include "glide/task/task_legs.h"
#include "glide/task/terrain_reach.h"
#include "util/great_circle.h"

namespace orvane {
namespace {

constexpr double kGlideRatioGain = 0.5;
/// Final glide is forced this far above the glide path, and let go as far below it.
constexpr double kForcedGlideMargin = 120;

}  // namespace

// Only references are kept, so the arguments must outlive this object, and changed settings count
// from the next call.
TaskStatistics::TaskStatistics(Task& task, const Settings& settings, const FlightSettings& flight,
                               const ActivePolar& polar, const TerrainReach& reach,
                               const FlightStatistics& flight_statistics, EventQueue& events)
    : task_(task),
      settings_(settings),
      flight_(flight),
      polar_(polar),
      reach_(reach),
      flight_statistics_(flight_statistics),
      events_(events) {}

void TaskStatistics::RecomputeTaskStatistics(FlightData& flight_data) {
  // The flight-data lock comes before the task-data lock; taking them in the opposite order
  // elsewhere could deadlock.
  auto flight = flight_data.Lock();
  RecomputeTaskStatistics(flight);
}

void TaskStatistics::RecomputeTaskStatistics(FlightData::Access& shared) {
  // Held across all the steps, so that the task cannot be edited between them and leave figures
  // from two different tasks.
  const auto task_data = task_.Lock();
  // Has to come before ComputeTaskSpeed, which reads the distance covered and the distance to go.
  ComputeTaskStatistics(shared.Sensor(), shared.Derived());
  ComputeAatStatistics(task_, shared.Sensor(), shared.Derived());
  ComputeTaskSpeed(shared.Sensor(), shared.Derived());
}

void TaskStatistics::ComputeNextAltitudeRequired(DerivedData& derived) const {
  const auto task_data = task_.Lock();
  derived.NextAltitudeRequired = derived.NextAltitudeDifference = 0;
  if (!task_.HasActivePoint()) return;

  const GlideLeg leg = InWind({derived.WaypointDistance, derived.WaypointBearing}, derived);
  // A glide that takes 300 m, with arrival at 500 m, requires 800 m. At 900 m with 50 m of energy
  // height, the difference is 150 m.
  derived.NextAltitudeRequired =
      polar_.Get()->SolveFinalGlide(flight_.MacCready, leg, FinalGlideIf(task_.IsActiveFinalPoint())).Altitude +
      RequiredArrivalAltitude(task_, settings_, derived, task_data.State().ActiveTaskPoint);
  derived.NextAltitudeDifference = derived.NavAltitude + derived.EnergyHeight - derived.NextAltitudeRequired;
}

void TaskStatistics::ComputeTaskStatistics(const SensorData& sensor, DerivedData& derived) {
  auto task_data = task_.Lock();
  task_data.State().AircraftPosition = sensor.FixPosition;
  const std::optional<GeoPoint> destination = task_.ActiveDestination();
  // Without a destination, or without a valid point before the active one, there is no leg to
  // measure along.
  if (!destination ||
      (task_data.State().ActiveTaskPoint > 0 && !task_.IsValidTaskPoint(*task_data.State().ActiveTaskPoint - 1))) {
    return ClearStatistics(sensor, derived);
  }

  const DistanceBearing leg = ComputeDistanceBearing(sensor.FixPosition, *destination);
  ComputeDistanceCovered(sensor, derived);
  // Must precede ComputeGlideToFinish, which picks the glide mode of the first leg from
  // derived.FinalGlide.
  UpdateFinalGlideMode(derived);
  ComputeGlideToFinish(leg, derived);
  CheckFinalGlideTerrain(leg, sensor, derived);
  // Comes last because it needs the height difference of this fix. UpdateFinalGlideMode picks up
  // the flag on the next one.
  UpdateAutoForceFinalGlide(derived);
}

void TaskStatistics::ClearStatistics(const SensorData& sensor, DerivedData& derived) {
  derived.LegSpeed = derived.LegDistanceToGo = derived.LegDistanceCovered = derived.LegTimeToGo = 0;
  derived.TaskDistanceToGo = derived.TaskDistanceCovered = derived.TaskTimeToGo = 0;
  derived.TaskAltitudeRequired = derived.TaskAltitudeDifference = derived.TaskAltitudeDifference0 = 0;
  derived.GlideRatioToFinish = derived.GlideRatioToNext = kUnknownGlideRatio;
  derived.FinalGlide = false;
  // With FinalGlide now false, this follows no glide; it only removes the old warning and lets a
  // later one be announced.
  CheckFinalGlideTerrain({}, sensor, derived);

  constexpr double kNominalLeg = 100;
  // There is still a best track and speed to show: a nominal leg along the present ground track
  // supplies them, and the rest of its solution is dropped.
  const GlideSolution ahead = polar_.Get()->SolveFinalGlide(
      flight_.MacCready, InWind({kNominalLeg, sensor.GroundTrack}, derived), GlideMode::Cruise);
  derived.BestCruiseTrack = ahead.Track;
  derived.VMacCready = ahead.Speed;
}

/// The part of the leg to `point` that lies inside a start cylinder, and so is flown before the clock runs.
double TaskStatistics::StartRadiusAllowance(int point) const {
  return point == 1 && settings_.StartLine == GateType::Cylinder ? settings_.StartRadius.Get() : 0;
}

/// Flying on past the end of the leg covers no more of it.
double TaskStatistics::DistanceAlongLeg(GeoPoint position) const {
  const auto task_data = task_.Lock();
  // Callers must have made sure that there is an active point.
  const int active = *task_data.State().ActiveTaskPoint;
  if (active == 0) return 0;
  const GeoPoint from = task_.TurnPosition(active - 1), to = task_.TurnPosition(active);
  const double along = std::min(ProjectedDistance(from, to, position), ComputeDistance(from, to));
  // Inside the start cylinder nothing is covered yet: with a radius of 3000 m, 2000 m along the
  // first leg gives 0, and 5000 m gives 2000 m.
  return std::max(along - StartRadiusAllowance(active), 0.0);
}

void TaskStatistics::ComputeDistanceCovered(const SensorData& sensor, DerivedData& derived) {
  auto task_data = task_.Lock();
  // A finished task has covered what it covered at the finish, wherever the glider goes afterwards.
  if (derived.ValidFinish) return;
  // For now the task figure holds the active leg alone. An area task replaces it below, other
  // tasks add the earlier legs, and an aborted task leaves it so.
  derived.TaskDistanceCovered = derived.LegDistanceCovered = DistanceAlongLeg(sensor.FixPosition);
  // At the very start of a leg no time has passed to divide by, so the previous leg speed stands.
  if (sensor.FixTime > derived.LegStartTime) {
    derived.LegSpeed = derived.LegDistanceCovered / (sensor.FixTime - derived.LegStartTime);
  }

  if (task_.IsAreaTask()) {
    derived.TaskDistanceCovered = task_data.Sampler().DistanceCovered(sensor.FixPosition);
  } else if (!task_.TaskAborted) {
    // With point 3 active, legs 1 and 2 are added in full.
    for (int point = 1; point < task_data.State().ActiveTaskPoint; ++point) {
      derived.TaskDistanceCovered += task_data.State().TaskPoints[point].LegDistance;
    }
  }
}

void TaskStatistics::UpdateFinalGlideMode(DerivedData& derived) {
  const bool final_glide = task_.IsActiveFinalPoint() || task_.ForceFinalGlide;
  // An event is queued only when the mode changes, not on each fix.
  if (final_glide == derived.FinalGlide) return;
  derived.FinalGlide = final_glide;
  events_.QueueGlideComputerEvent(final_glide ? GlideComputerEvent::FlightModeFinalGlide
                                              : GlideComputerEvent::FlightModeCruise);
}

void TaskStatistics::ComputeGlideToFinish(DistanceBearing first_leg, DerivedData& derived) const {
  const auto task_data = task_.Lock();
  const auto polar = polar_.Get();
  const double mac_cready = flight_.MacCready;
  const double finish_altitude = RequiredArrivalAltitude(task_, settings_, derived);

  double distance = 0, time = 0, height = 0, height_at_zero = 0;
  // Solves one leg and adds it to the running totals, so each leg must go through here exactly
  // once.
  const auto fly = [&](DistanceBearing course, bool final_glide) {
    const GlideLeg leg = InWind(course, derived);
    const GlideSolution solution =
        polar->SolveFinalGlide(mac_cready, leg, FinalGlideIf(final_glide), derived.NavAltitude - finish_altitude);
    const GlideSolution flattest = polar->SolveFinalGlide(0, leg);
    distance += leg.Distance;
    time += solution.Time;
    height += solution.Altitude;
    // If the solver finds no answer at a setting of 0, the height at the current setting stands
    // in, so that the leg is not counted as free.
    height_at_zero += flattest.IsSolved() ? flattest.Altitude : solution.Altitude;
    return solution;
  };

  const GlideSolution first = fly(first_leg, derived.FinalGlide);
  derived.LegDistanceToGo = first_leg.Distance;
  derived.LegTimeToGo = first.Time;
  derived.BestCruiseTrack = first.Track;
  derived.VMacCready = first.Speed;
  // In final glide the next point is only passed on the way, so the height is measured against the
  // finish and not against an arrival at that point.
  const double next_altitude =
      derived.FinalGlide ? finish_altitude
                         : RequiredArrivalAltitude(task_, settings_, derived, task_data.State().ActiveTaskPoint);
  // The previous ratio goes into the filter, so the derived record has to persist from fix to fix.
  derived.GlideRatioToNext = FilterGlideRatio(derived.GlideRatioToNext, first_leg.Distance,
                                              derived.NavAltitude - next_altitude, kGlideRatioGain);

  const int final_point = *task_.FinalTaskPointIndex();
  // The leg to the active point was flown above from the aircraft's position, so the sum goes on
  // with the one after it.
  for (int point = *task_data.State().ActiveTaskPoint + 1; point <= final_point; ++point) {
    fly(LegTo(task_, point), point == final_point || task_.ForceFinalGlide);
  }

  const double above_finish = derived.NavAltitude + derived.EnergyHeight - finish_altitude;
  derived.TaskDistanceToGo = distance;
  derived.TaskTimeToGo = time;
  derived.TaskAltitudeRequired = finish_altitude + height;
  // With the finish at 400 m and legs that take 1000 m, 1400 m is required; at 1500 m with 50 m of
  // energy height, the difference is 150 m.
  derived.TaskAltitudeDifference = above_finish - height;
  derived.TaskAltitudeDifference0 = above_finish - height_at_zero;
  derived.GlideRatioToFinish = FilterGlideRatio(derived.GlideRatioToFinish, distance, above_finish, kGlideRatioGain);
}

void TaskStatistics::CheckFinalGlideTerrain(DistanceBearing leg, const SensorData& sensor, DerivedData& derived) {
  derived.TerrainWarningPosition.reset();
  if (derived.FinalGlide) {
    const GlidePath path = reach_.CheckFinalGlideThroughTerrain(sensor, derived, leg.Bearing, leg.Distance);
    // Only ground met before the end of the leg counts. A glide that cannot even begin comes back
    // with distance 0, and so marks the aircraft's own position.
    if (!path.OutOfReach && path.Distance < leg.Distance) derived.TerrainWarningPosition = path.Obstacle;
  }

  // Below the glide path the pilot already knows that the glide ends early.
  const bool misleading = derived.TerrainWarningPosition && derived.TaskAltitudeDifference > 0;
  // Announced once when the condition begins. It has to lapse for a fix before it can be announced
  // again.
  if (misleading && !terrain_warned_) events_.QueueGlideComputerEvent(GlideComputerEvent::FlightModeFinalGlideTerrain);
  terrain_warned_ = misleading;
}

void TaskStatistics::UpdateAutoForceFinalGlide(const DerivedData& derived) {
  if (task_.TaskAborted) {
    task_.ForceFinalGlide = false;
  } else if (settings_.AutoForceFinalGlide) {
    // The two thresholds keep the mode from flickering: at 130 m above the path it is forced, at
    // 50 m or 100 m below it stays, and at 130 m below it is let go.
    task_.ForceFinalGlide = derived.FinalGlide ? derived.TaskAltitudeDifference >= -kForcedGlideMargin
                                               : derived.TaskAltitudeDifference > kForcedGlideMargin;
  }
}

}  // namespace orvane
