/*
 * Compares each fix with the start gates, the turn points and the finish, and moves the active
 * point on when one is passed. AdvanceTask is the entry for a fix: CheckProgress chooses the
 * start, turn point or finish check by the active point, and the fix is then kept for timing the
 * next crossing. Starts and turn points must also pass ConsumeAdvanceArm, where the advance mode
 * can hold them back; the finish does not. Flags kept between fixes tell a crossing from merely
 * being on one side, so fixes have to come in the order of their times.
 */
#include "glide/task/task_progress.h"

#include <cmath>
#include <utility>

#include "core/derived_data.h"
#include "core/event_queue.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "glide/flight/flight_statistics.h"
#include "glide/task/area_task.h"
#include "glide/task/task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Seconds after a start in which crossing again starts afresh.
constexpr double kRestartWindow = 600;

// Degrees to either side of an axis: 90 covers a half circle, 45 a quarter.
constexpr double kLineHalfAngle = 90;
constexpr double kSectorHalfAngle = 45;
constexpr double kFaiSectorRadius = 20000;
// Metres. The larger radius holds within the quarter around the bisector, the smaller one in all
// other directions.
constexpr double kDaeSectorRadius = 10000;
constexpr double kDaeCylinderRadius = 500;

/// Seconds. Over a longer gap between fixes the way between them is not known well enough to time a crossing.
constexpr double kLongestFixGap = 10;
/// Halvings of the way between two fixes; 16 time a crossing to a thousandth of the gap.
constexpr int kCrossingHalvings = 16;

// Wrapped, so that bearings of 350 and 10 are 20 degrees apart and not 340.
double AngleOff(double bearing, double axis) { return std::abs(WrapAngle180(bearing - axis)); }

bool IsFinishHeightValid(const Settings& settings, const DerivedData& derived) {
  // A minimum of 0 means no limit. Without valid terrain the height above ground cannot be judged,
  // and the finish is allowed.
  return settings.FinishMinHeight == 0 || !derived.TerrainValid || derived.AltitudeAGL >= settings.FinishMinHeight;
}

}  // namespace

bool IsStartSpeedHeightValid(const Settings& settings, const SensorData& sensor, const DerivedData& derived) {
  // The limit is held against airspeed where there is a sensor for it, and otherwise against
  // ground speed, which includes the wind.
  const double speed = sensor.HasAirspeed ? sensor.AirspeedIndicated : sensor.GroundSpeed;
  if (settings.StartMaxSpeed != 0 && speed > settings.StartMaxSpeed) return false;
  return settings.StartMaxHeight == 0 || !derived.TerrainValid || derived.AltitudeAGL <= settings.StartMaxHeight;
}

bool TaskProgress::AdvanceTask(const SensorData& sensor, DerivedData& derived) {
  const bool advanced = CheckProgress(sensor, derived);
  // Stored only after the check, because CrossingTime needs the fix before this one. It is kept
  // even when the check ended early.
  previous_fix_ = Fix{sensor.FixTime, sensor.FixPosition};
  return advanced;
}

bool TaskProgress::CheckProgress(const SensorData& sensor, DerivedData& derived) {
  auto task_data = task_.Lock();
  // Cleared for each fix; the checks below raise it again.
  derived.InSector = false;
  // Forgotten while not flying, so that the next flight is reminded again.
  if (!derived.Flying) arm_reminded_at_.reset();
  if (!task_.HasActivePoint() || task_.TaskAborted) return false;

  // Tested before the final point, so a task with a single point is handled as a start.
  if (task_data.State().ActiveTaskPoint == 0) return CheckStart(task_data, sensor, derived);
  if (task_.IsFinalTaskPoint()) {
    // The start is no longer watched from here, and an old flag could later be taken for a
    // crossing.
    ForgetStartSectors(task_data);
    return CheckFinish(task_data, sensor, derived);
  }
  const bool restarted = CheckRestart(task_data, sensor, derived);
  // CheckTurnpoints stands before `||` so that it runs even after a restart; the other way round,
  // a restart would skip it.
  return CheckTurnpoints(task_data, sensor, derived) || restarted;
}

void TaskProgress::RecordTaskStart(const SensorData& sensor, DerivedData& derived, std::optional<double> start_time) {
  derived.ValidFinish = false;
  // May lie before this fix, as the crossing is timed between two fixes. Speed, height and
  // position below are those of the fix itself.
  derived.TaskStartTime = derived.LegStartTime = start_time.value_or(sensor.FixTime);
  derived.StartSpeed = sensor.GroundSpeed;
  derived.StartHeight = derived.NavAltitude;
  derived.CruiseStartPosition = sensor.FixPosition;
  derived.CruiseStartAltitude = derived.NavAltitude;
  derived.CruiseStartTime = sensor.FixTime;
  derived.CruisePassCount = derived.CirclingPassCount = 0;
  derived.MinAltitude = derived.MaxHeightGain = 0;
  flight_statistics_.ResetThermalClimbs();
}

void TaskProgress::AnnounceTaskAdvance(Task::Access& task_data, GlideComputerEvent event, int next_point) {
  events_.QueueGlideComputerEvent(event);
  // Set before SelectActiveWaypoint, which goes by the active point. The finish passes its own
  // index, so the active point stays there.
  task_data.State().ActiveTaskPoint = next_point;
  task_.SelectActiveWaypoint();
}

// The start is detected on the first fix past the gate, which at 60 m/s may be 60 m and a second late; the distance
// is counted from the gate, so the time must be too.
double TaskProgress::CrossingTime(const SensorData& sensor, const std::function<bool(GeoPoint)>& is_past) const {
  const double now = sensor.FixTime;
  // Falls back to the time of this fix if there is nothing to search: no earlier fix, a clock that
  // has not moved on, too long a gap, or an earlier place that was already past the gate.
  if (!previous_fix_ || previous_fix_->Time >= now || now - previous_fix_->Time > kLongestFixGap ||
      is_past(previous_fix_->Position)) {
    return now;
  }
  const DistanceBearing way = ComputeDistanceBearing(previous_fix_->Position, sensor.FixPosition);
  // Shares of the way between the fixes. `before` stays at a place short of the gate and `past` at
  // one beyond it, and each halving moves one of them to the middle.
  double before = 0, past = 1;
  for (int halving = 0; halving < kCrossingHalvings; ++halving) {
    const double middle = (before + past) / 2;
    (is_past(ProjectPositionOnSphere(previous_fix_->Position, way.Bearing, way.Distance * middle)) ? past : before) =
        middle;
  }
  // With fixes 60 m and one second apart and the gate 15 m along, `past` closes in on 0.25, a
  // quarter of a second after the earlier fix.
  return previous_fix_->Time + past * (now - previous_fix_->Time);
}

// The start

bool TaskProgress::CheckStart(Task::Access& task_data, const SensorData& sensor, DerivedData& derived) {
  if (!derived.Flying || !task_.IsValidTaskPoint(0)) return false;
  const StartCheck check = CheckStartSectors(task_data, sensor.FixPosition);
  const bool within_limits = IsStartSpeedHeightValid(settings_, sensor, derived);
  if (check.Inside) {
    derived.InSector = true;
    // Sampled only if the advance mode would let a start through now.
    if (IsAdvanceReady()) task_data.Sampler().AddSample(sensor.FixPosition, 0);
    // Reminds while the aircraft is still inside, when arming can still be in time for the
    // crossing.
    if (within_limits) RemindToArm(task_data, /*is_start=*/true);
  }
  // A start is made by leaving the sector, not by entering it.
  if (!check.Crossed) return false;

  // Uses the gate that was crossed, which may be an alternate start. Past means outside it.
  const double start_time =
      CrossingTime(sensor, [&](GeoPoint place) { return !IsInStartSector(place, check.Start, check.OutBound); });
  // Such a crossing never moves the task on. It sets the times only while there is no valid start,
  // so it cannot overwrite those of a good one.
  if (!within_limits || task_.IsFinalTaskPoint()) {
    if (!derived.ValidStart) RecordTaskStart(sensor, derived, start_time);
    return false;
  }
  // Set before the advance mode is asked, so a good crossing is a valid start even if the active
  // point then stays where it is.
  derived.ValidStart = true;
  derived.ValidFinish = false;
  if (!ConsumeAdvanceArm(task_data, /*is_start=*/true)) return false;

  // Turn points of an earlier attempt would count as rounded at once.
  task_data.Sampler().ResetFrom(1);
  RecordTaskStart(sensor, derived, start_time);
  AnnounceTaskAdvance(task_data, GlideComputerEvent::TaskStart, 1);
  return true;
}

bool TaskProgress::CheckRestart(Task::Access& task_data, const SensorData& sensor, DerivedData& derived) {
  // After a start at 1000 s, a crossing at 1599 s starts again and one at 1600 s does not. Once
  // point 2 is active there is no restart either.
  if (task_data.State().ActiveTaskPoint == 1 && sensor.FixTime - derived.TaskStartTime < kRestartWindow) {
    return CheckStart(task_data, sensor, derived);
  }
  ForgetStartSectors(task_data);
  return false;
}

TaskProgress::StartCheck TaskProgress::CheckStartSectors(Task::Access& task_data, GeoPoint aircraft) {
  TaskPoint& first = task_data.State().TaskPoints[0];
  // The flag belongs to the waypoint it was set for. With another start waypoint it would report a
  // crossing of a gate the aircraft was never in.
  if (std::exchange(start_waypoint_, first.Index) != first.Index) in_start_sector_ = false;
  StartCheck result = CheckStartSector(aircraft, task_.WaypointAt(0)->Position, first.OutBound, in_start_sector_);
  if (result.Crossed) return result;

  for (int index = 0; index < kMaxStartPoints && !result.Crossed; ++index) {
    StartPoint& start = task_data.State().StartPoints[index];
    const WaypointRecord* waypoint = task_.AlternateStartAt(index);
    // An alternate that is the same waypoint as the main start has been checked above already.
    if (!waypoint || start.Index == first.Index) {
      start.InSector = false;
      continue;
    }
    const StartCheck check = CheckStartSector(aircraft, waypoint->Position, start.OutBound, start.InSector);
    // `Inside` gathers over all the gates, while the rest describes the last one checked. As the
    // loop ends at a crossing, that is the gate crossed.
    result = {result.Inside || check.Inside, check.Crossed, check.Start, check.OutBound};
    if (check.Crossed) {
      // The alternate becomes the first point of the task, whose legs must then be worked out
      // again. `result` holds its own copy of the course, so the crossing is still timed against
      // the gate as it was flown.
      first.Index = start.Index;
      task_.RecalculateTask();
    }
  }
  return result;
}

TaskProgress::StartCheck TaskProgress::CheckStartSector(GeoPoint aircraft, GeoPoint start, double out_bound,
                                                        bool& in_sector) const {
  // Leaving a line or sector by the arc at the back is no start.
  if (settings_.StartLine != GateType::Cylinder && ComputeDistance(aircraft, start) >= settings_.StartRadius) {
    in_sector = false;
  }
  const bool inside = IsInStartSector(aircraft, start, out_bound);
  // Stores the new side and returns the old one: inside at the last fix and outside at this one is
  // a crossing. For a cylinder, leaving in any direction will do.
  const bool was_inside = std::exchange(in_sector, inside);
  return {inside, was_inside && !inside, start, out_bound};
}

bool TaskProgress::IsInStartSector(GeoPoint aircraft, GeoPoint start, double out_bound) const {
  // The bearing runs from the aircraft to the start. With a course of 90, an aircraft to the west
  // sees the start at 90, 0 degrees off and inside; once past, it sees it at 270, 180 degrees off
  // and outside.
  const DistanceBearing to_start = ComputeDistanceBearing(aircraft, start);
  const GateType gate = settings_.StartLine;
  if (to_start.Distance >= settings_.StartRadius) return false;
  return gate == GateType::Cylinder ||
         AngleOff(to_start.Bearing, out_bound) <= (gate == GateType::Line ? kLineHalfAngle : kSectorHalfAngle);
}

void TaskProgress::ForgetStartSectors(Task::Access& task_data) {
  // The aircraft must be seen inside a gate again before leaving it can count.
  in_start_sector_ = false;
  for (StartPoint& start : task_data.State().StartPoints) start.InSector = false;
}

// Turn points

bool TaskProgress::CheckTurnpoints(Task::Access& task_data, const SensorData& sensor, DerivedData& derived) {
  const int active = *task_data.State().ActiveTaskPoint;
  // The point before the active one still collects samples, as the aircraft may not have left its
  // area yet.
  CheckTurnpointSector(task_data, active - 1, sensor, derived);
  CheckTurnpointSector(task_data, active, sensor, derived);
  if (!derived.Flying) return false;
  derived.ValidFinish = false;
  // The order matters: ConsumeAdvanceArm uses up the arm, so it may only be asked once the point
  // has been entered.
  if (!task_data.Sampler().HasEntered(active) || !ConsumeAdvanceArm(task_data, /*is_start=*/false)) return false;

  // Past means inside here, the opposite of the start, because a turn point counts on entering.
  derived.LegStartTime =
      CrossingTime(sensor, [&](GeoPoint place) { return IsInTurnpointSector(task_data, active, place); });
  AnnounceTaskAdvance(task_data, GlideComputerEvent::TaskNextWaypoint, active + 1);
  return true;
}

void TaskProgress::CheckTurnpointSector(Task::Access& task_data, int point, const SensorData& sensor,
                                        DerivedData& derived) {
  // Point 0 is the start and is sampled by CheckStart.
  if (point == 0 || !task_.IsValidTaskPoint(point)) return;
  const GeoPoint aircraft = sensor.FixPosition;
  if (!IsInTurnpointSector(task_data, point, aircraft)) return;
  // Only the active point shows as being in the sector, though the one before it is sampled as
  // well.
  if (point == task_data.State().ActiveTaskPoint) derived.InSector = true;
  task_data.Sampler().AddSample(aircraft, point);
}

bool TaskProgress::IsInTurnpointSector(Task::Access& task_data, int point, GeoPoint aircraft) const {
  return task_data.State().AatEnabled ? IsInsideAatArea(task_, aircraft, point)
                                      : IsInTurnSector(task_data, point, aircraft);
}

bool TaskProgress::IsInTurnSector(Task::Access& task_data, int point, GeoPoint aircraft) const {
  // The bearing runs from the turn point to the aircraft, the other way round from the start and
  // the finish.
  const DistanceBearing offset = ComputeDistanceBearing(task_.WaypointAt(point)->Position, aircraft);
  const SectorType sector = settings_.FAISector;
  if (sector == SectorType::Cylinder) return offset.Distance < settings_.Radius;

  const bool beyond = AngleOff(offset.Bearing, task_data.State().TaskPoints[point].Bisector) <= kSectorHalfAngle;
  if (sector == SectorType::FaiSector) return beyond && offset.Distance < kFaiSectorRadius;
  // At 8 km, an aircraft 30 degrees off the bisector is inside and one 60 degrees off is not; that
  // one would have to come within 500 m.
  return offset.Distance < (beyond ? kDaeSectorRadius : kDaeCylinderRadius);
}

// The finish

bool TaskProgress::CheckFinish(Task::Access& task_data, const SensorData& sensor, DerivedData& derived) {
  const int active = *task_data.State().ActiveTaskPoint;
  // The finish becomes active on entering the last area, and the way into that area still scores.
  if (!derived.ValidFinish) CheckTurnpointSector(task_data, active - 1, sensor, derived);
  if (!IsInFinishSector(task_data, sensor, derived)) return false;

  derived.InSector = true;
  task_data.Sampler().AddSample(sensor.FixPosition, active);
  // Only the first fix in the finish is announced. Later ones are still sampled.
  if (std::exchange(derived.ValidFinish, true)) return false;
  AnnounceTaskAdvance(task_data, GlideComputerEvent::TaskFinish, active);
  return true;
}

bool TaskProgress::IsInFinishSector(Task::Access& task_data, const SensorData& sensor, const DerivedData& derived) {
  const DistanceBearing to_finish = ComputeDistanceBearing(sensor.FixPosition, task_.ActiveWaypoint()->Position);
  const GateType gate = settings_.FinishLine;
  const bool within_radius = to_finish.Distance < settings_.FinishRadius;
  // Near 0 while the finish lies ahead on the inbound course, and near 180 once it is behind.
  const double off_course =
      AngleOff(to_finish.Bearing, task_data.State().TaskPoints[*task_data.State().ActiveTaskPoint].InBound);
  // A line is passed at 90 degrees off. For a sector the aircraft must be in the quarter behind
  // the finish, which is 135 degrees off or more.
  const bool short_of_gate =
      gate == GateType::Line ? off_course <= kLineHalfAngle : off_course < 180 - kSectorHalfAngle;

  // Done before the returns below, so that the flag follows every fix, even one that is too low or
  // too far away.
  const bool was_approaching = std::exchange(approaching_finish_, within_radius && short_of_gate);
  if (!within_radius || !IsFinishHeightValid(settings_, derived)) return false;
  // A cylinder needs only the radius. The other gates need the last fix short of the gate and this
  // one beyond it, both within the radius.
  return gate == GateType::Cylinder || (was_approaching && !short_of_gate);
}

// Advance modes

bool TaskProgress::IsAdvanceReady() const {
  // Asks about the start because only CheckStart uses it.
  return settings_.AutoAdvance != AdvanceMode::Manual && !IsWaitingForArm(/*is_start=*/true);
}

bool TaskProgress::IsWaitingForArm(bool is_start) const {
  const AdvanceMode mode = settings_.AutoAdvance;
  // Arm mode waits at each start and turn point, ArmStart only at the start. The other modes do
  // not wait.
  return !task_.AdvanceArmed && (mode == AdvanceMode::Arm || (mode == AdvanceMode::ArmStart && is_start));
}

void TaskProgress::RemindToArm(Task::Access& task_data, bool is_start) {
  // A start counts as point 0 even during a restart, when the active point is already 1.
  const int point = is_start ? 0 : *task_data.State().ActiveTaskPoint;
  // The exchange runs only while waiting for the arm, and gives one reminder for a point instead
  // of one for each fix.
  if (IsWaitingForArm(is_start) && std::exchange(arm_reminded_at_, point) != point) {
    events_.QueueGlideComputerEvent(GlideComputerEvent::ArmReady);
  }
}

bool TaskProgress::ConsumeAdvanceArm(Task::Access& task_data, bool is_start) {
  RemindToArm(task_data, is_start);
  // Returns before the arm is touched, so a refused advance does not use it up.
  if (settings_.AutoAdvance == AdvanceMode::Manual || IsWaitingForArm(is_start)) return false;
  // One arming is good for one advance; in Arm mode the next point has to be armed anew.
  task_.AdvanceArmed = false;
  return true;
}

}  // namespace orvane
