/*
 * Answers queries about the task in force and works out the values that follow from its
 * definition. The queries take the task-data lock themselves and call one another while holding
 * it, so the same thread must be able to take that lock again. WaypointAt turns a place into a
 * waypoint or null, and the loops over the task stop at the first null. RecalculateTask settles
 * the active point first, then the legs, the sector edges and last the area targets; the sector
 * edges are drawn from bearings that the leg pass has just stored.
 */
#include "glide/task/task.h"

#include <algorithm>

#include "core/settings.h"
#include "glide/task/area_task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// Where a sector's two edges point, relative to its axis, and how long they are drawn.
struct SectorShape {
  double HalfAngle;
  double Radius;
};

// The axis is the course of the first leg. With 135 degrees to each side the FAI sector lies
// behind the start: on a course of 90 the edges point to 225 and to -45, which is 315. Otherwise
// 90 degrees to each side make a straight line across the course.
SectorShape StartShape(const Settings& settings) {
  return {settings.StartLine == GateType::FaiSector ? 135.0 : 90.0, settings.StartRadius.Number()};
}

SectorShape FinishShape(const Settings& settings) {
  return {settings.FinishLine == GateType::FaiSector ? 45.0 : 90.0, settings.FinishRadius.Number()};
}

SectorShape TurnShape(const Settings& settings) {
  return {45, settings.FAISector == SectorType::Dae ? 10000.0 : 5000.0};
}

template <typename Point>
void SetSectorEdges(Point& point, GeoPoint centre, double axis, SectorShape shape) {
  // The bearings are passed on without being wrapped: an axis of 300 with a half angle of 135
  // gives 435 and 165.
  point.SectorStart = ProjectPositionOnSphere(centre, axis + shape.HalfAngle, shape.Radius);
  point.SectorEnd = ProjectPositionOnSphere(centre, axis - shape.HalfAngle, shape.Radius);
}

}  // namespace

Task::Task(WaypointsInForce& waypoints, Settings& settings, FlightSettings& flight, Locks& locks, Questions& questions)
    : waypoints_(waypoints), settings_(settings), flight_(flight), locks_(locks), questions_(questions) {}

const WaypointRecord* Task::WaypointAt(std::optional<int> point) const {
  // An absent point compares below 0, so this test also catches it before the dereference below.
  if (point < 0 || point >= kMaxTaskPoints) return nullptr;
  const auto guard = Lock();
  return waypoints_.Find(state_.TaskPoints[*point].Index);
}

const WaypointRecord* Task::ActiveWaypoint() const {
  const auto guard = Lock();
  return WaypointAt(state_.ActiveTaskPoint);
}

const WaypointRecord* Task::AlternateStartAt(int start) const {
  const auto guard = Lock();
  if (!state_.EnableMultipleStartPoints || start < 0 || start >= kMaxStartPoints || !state_.StartPoints[start].Enabled)
    return nullptr;
  return waypoints_.Find(state_.StartPoints[start].Index);
}

std::vector<WaypointRecord> Task::TaskWaypoints() const {
  const auto guard = Lock();
  std::vector<WaypointRecord> waypoints;
  for (int point = 0; IsValidTaskPoint(point); ++point) waypoints.push_back(*WaypointAt(point));
  return waypoints;
}

bool Task::InTask(int waypoint) const {
  const auto guard = Lock();
  if (!waypoints_.IsValidWaypoint(waypoint)) return false;
  const auto is_point = [&](const TaskPoint& point) { return point.Index == waypoint; };
  const auto is_start = [&](const StartPoint& start) { return start.Enabled && start.Index == waypoint; };
  return waypoints_[waypoint].Has(kHomeFlag) || waypoint == settings_.HomeWaypoint ||
         std::any_of(state_.TaskPoints.begin(), state_.TaskPoints.end(), is_point) ||
         (state_.EnableMultipleStartPoints &&
          std::any_of(state_.StartPoints.begin(), state_.StartPoints.end(), is_start));
}

bool Task::IsAreaTask() const {
  const auto guard = Lock();
  return state_.AatEnabled && !TaskAborted;
}

GeoPoint Task::TurnPosition(int point) const {
  const auto guard = Lock();
  const WaypointRecord* waypoint = WaypointAt(point);
  if (!waypoint) return {};
  return IsAreaTask() ? state_.TaskPoints[point].AatTarget : waypoint->Position;
}

std::optional<GeoPoint> Task::ActiveDestination() const {
  const auto guard = Lock();
  const WaypointRecord* waypoint = ActiveWaypoint();
  if (!waypoint) return std::nullopt;
  return state_.ActiveTaskPoint == 0 ? waypoint->Position : TurnPosition(*state_.ActiveTaskPoint);
}

std::optional<int> Task::FinalTaskPointIndex() const {
  const auto guard = Lock();
  std::optional<int> last = state_.ActiveTaskPoint;
  if (TaskAborted) return last;
  // With no active point the search begins at place 0. With points 0 to 4 set and 2 active it
  // steps through 3 and 4 and gives 4.
  for (int next = last.value_or(-1) + 1; IsValidTaskPoint(next); ++next) last = next;
  return last;
}

bool Task::IsFinalTaskPoint() const {
  const auto guard = Lock();
  return !HasActivePoint() || !IsValidTaskPoint(*state_.ActiveTaskPoint + 1);
}

bool Task::IsActiveFinalPoint() const {
  const auto guard = Lock();
  // Two absent values are equal, so this is also true for an empty task.
  return FinalTaskPointIndex() == state_.ActiveTaskPoint;
}

void Task::SelectActiveWaypoint() {
  const auto guard = Lock();
  if (HasActivePoint()) SelectedWaypoint = state_.TaskPoints[*state_.ActiveTaskPoint].Index;
}

void Task::RecalculateTask() {
  const auto guard = Lock();
  // A task that has a first point gets an active one, the first unless another is already set.
  // Without a first point nothing is active.
  state_.ActiveTaskPoint = IsValidTaskPoint(0) ? std::optional(state_.ActiveTaskPoint.value_or(0)) : std::nullopt;

  double length = 0;
  for (int point = 0; point < kMaxTaskPoints; ++point) {
    // An index that the waypoint list cannot resolve is dropped here, so that code which compares
    // indices directly does not meet it.
    if (!IsValidTaskPoint(point)) state_.TaskPoints[point].Index.reset();
    ComputeLegGeometry(point);
    length += state_.TaskPoints[point].LegDistance;
  }
  for (int point = 0; point < kMaxTaskPoints; ++point) {
    TaskPoint& end = state_.TaskPoints[point];
    // Legs of 10 and 30 km give fractions of 0, 0.25 and 0.75. A single point has no length, and
    // the test avoids dividing by zero.
    state_.LegFractions[point] = length > 0 ? end.LegDistance / length : 0;
    // A point with nothing after it is the finish, whose target is put on the waypoint itself.
    if (IsValidTaskPoint(point) && !IsValidTaskPoint(point + 1)) {
      end.AatTargetOffsetRadius = end.AatTargetOffsetRadial = 0;
      end.AatTarget = WaypointAt(point)->Position;
    }
  }
  ComputeSectorGeometry();
  ComputeAatTargets(*this);
}

void Task::ComputeLegGeometry(int point) {
  TaskPoint& end = state_.TaskPoints[point];
  // Cleared before the early return, so that an empty place or the first point adds nothing to the
  // task's length.
  end.LegDistance = end.InBound = 0;
  const WaypointRecord* from = WaypointAt(point - 1);
  const WaypointRecord* to = WaypointAt(point);
  if (!from || !to) return;

  const DistanceBearing leg = ComputeDistanceBearing(from->Position, to->Position);
  end.LegDistance = leg.Distance;
  end.InBound = leg.Bearing;
  TaskPoint& beginning = state_.TaskPoints[point - 1];
  beginning.OutBound = leg.Bearing;
  // The inbound course of the earlier point was stored by the call for that point, so the legs
  // must be computed in ascending order.
  beginning.Bisector = BisectorBearing(beginning.InBound, beginning.OutBound);
}

void Task::ComputeSectorGeometry() {
  for (int index = 0; index < kMaxStartPoints; ++index) {
    const WaypointRecord* waypoint = AlternateStartAt(index);
    if (!waypoint) continue;
    StartPoint& start = state_.StartPoints[index];
    if (const WaypointRecord* next = WaypointAt(1)) start.OutBound = ComputeBearing(waypoint->Position, next->Position);
    SetSectorEdges(start, waypoint->Position, start.OutBound, StartShape(settings_));
  }

  for (int index = 0; index < kMaxTaskPoints; ++index) {
    const WaypointRecord* waypoint = WaypointAt(index);
    if (!waypoint) continue;
    TaskPoint& point = state_.TaskPoints[index];
    // Tested before the finish, so a task of one point gets the start's shape.
    if (index == 0) {
      SetSectorEdges(point, waypoint->Position, point.OutBound, StartShape(settings_));
    } else if (IsValidTaskPoint(index + 1)) {
      SetSectorEdges(point, waypoint->Position, point.Bisector, TurnShape(settings_));
    } else {
      SetSectorEdges(point, waypoint->Position, point.InBound, FinishShape(settings_));
    }
  }
}

}  // namespace orvane
