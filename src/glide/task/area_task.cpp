/*
 * Turns the stored offsets of each area into a target position, keeps the active target ahead of
 * the aircraft once it is inside, and derives the remaining distances, time and speeds.
 * ComputeAatTargets works the positions out from the offsets again, so a position written without
 * matching offsets lasts only until that area is next placed. The exported functions take the
 * task-data lock; the helpers above them read and write the task state directly and count on it
 * being held.
 */
#include "glide/task/area_task.h"

#include <algorithm>
#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "glide/task/task.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// How far ahead of the aircraft a target that it has overtaken is put.
constexpr double kTargetLead = 100;
constexpr double kMaxRadialOffset = 90;

/// Between an offset, from -1 to 1, and the share of the way across an area, from 0 to 1.
double ToShare(double offset) { return (offset + 1) / 2; }
double ToOffset(double share) { return 2 * share - 1; }

double AngleBetween(double a, double b) { return std::abs(WrapAngle180(a - b)); }

/// The area around a valid task point.
struct Area {
  // The point must be valid, because its waypoint is dereferenced unchecked.
  Area(const Task& task, const TaskState& state, int point)
      : Point(state.TaskPoints[point]), Centre(task.WaypointAt(point)->Position) {}

  bool Contains(GeoPoint position) const {
    if (ComputeDistance(Centre, position) >= Point.AreaRadius()) return false;
    return Point.AatType == AreaShape::Circle ||
           IsAngleInRange(Point.AatStartRadial, Point.AatFinishRadial, ComputeBearing(Centre, position));
  }

  // Refers into the task state, so an Area must not outlive the lock under which it was made.
  const TaskPoint& Point;
  GeoPoint Centre;
};

/// The line along which the target of the active area lies.
struct Ray {
  GeoPoint At(double distance) const { return ProjectPositionOnSphere(Origin, Bearing, distance); }

  GeoPoint Origin;
  double Bearing;
};

// Carries on the line from the previous target through the aircraft, turned by the radial offset:
// 80 with an offset of 15 gives 95. The point must be at least 1.
Ray RayAhead(const TaskState& state, int point, GeoPoint aircraft) {
  return {aircraft, ComputeBearing(state.TaskPoints[point - 1].AatTarget, aircraft) +
                        state.TaskPoints[point].AatTargetOffsetRadial};
}

/// The last distance at which `holds`, given that it does at `near` and stops once before `far`.
template <typename Condition>
double Bisect(double near, double far, Condition holds) {
  constexpr double kPrecision = 0.01;  // finer than it matters, because the target is moved again at every fix
  // Near only ever moves to a distance that holds, which is why it is returned and not the middle.
  // A gap of 100 m closes in 14 halvings.
  while (far - near > kPrecision) {
    const double middle = (near + far) / 2;
    (holds(middle) ? near : far) = middle;
  }
  return near;
}

/// Steps first, because a ray can leave a wide sector and enter it again.
double DistanceToEdge(const Area& area, const Ray& ray) {
  constexpr int kSteps = 50;
  // The steps span the diameter: for a radius of 5000 m each is 200 m, and leaving after 12 puts
  // the edge between 2400 and 2600 m.
  const double step = 2 * area.Point.AreaRadius() / kSteps;
  const auto inside = [&](double distance) { return area.Contains(ray.At(distance)); };
  int steps = 0;
  while (steps < kSteps && inside((steps + 1) * step)) ++steps;
  return Bisect(steps * step, (steps + 1) * step, inside);
}

GeoPoint TargetFromOffsets(const Area& area) {
  const TaskPoint& point = area.Point;
  double direction = point.Bisector + point.AatTargetOffsetRadial;
  // In a circle the offset runs from rim to rim through the centre: with a radius of 10 km, -0.5
  // gives -5 km, on the side away from the direction.
  if (point.AatType == AreaShape::Circle) {
    return ProjectPositionOnSphere(area.Centre, direction, point.AatCircleRadius * point.AatTargetOffsetRadius);
  }

  double share = ToShare(point.AatTargetOffsetRadius);
  // A line that points out of the back of the sector crosses it from the arc to the centre, so the
  // direction and the share are both turned round. For radials 80 to 100, a direction of 270 with
  // share 0.75 becomes 90 with 0.25.
  if (AngleBetween(direction, MidwayAngle(point.AatStartRadial, point.AatFinishRadial)) > 90) {
    direction = ReciprocalBearing(direction);
    share = 1 - share;
  }
  if (!IsAngleInRange(point.AatStartRadial, point.AatFinishRadial, direction)) {
    const bool start_is_nearer =
        AngleBetween(direction, point.AatStartRadial) <= AngleBetween(direction, point.AatFinishRadial);
    direction = start_is_nearer ? point.AatStartRadial : point.AatFinishRadial;
  }
  return ProjectPositionOnSphere(area.Centre, direction, share * point.AatSectorRadius);
}

void PlaceTarget(const Task& task, TaskState& state, int index) {
  TaskPoint& point = state.TaskPoints[index];
  point.AatTargetOffsetRadius = std::clamp(point.AatTargetOffsetRadius, -1.0, 1.0);
  point.AatTargetOffsetRadial = std::clamp(point.AatTargetOffsetRadial, -kMaxRadialOffset, kMaxRadialOffset);

  const Area area(task, state, index);
  const auto aircraft = state.AircraftPosition;
  // Inside the active area the offset is measured from the aircraft to the edge ahead, so 0 is
  // halfway along that stretch and not the centre. ComputeAatTargets handles index 0 itself, so
  // RayAhead can read the point before.
  if (index == state.ActiveTaskPoint && !point.AatTargetLocked && aircraft && area.Contains(*aircraft)) {
    const Ray ray = RayAhead(state, index, *aircraft);
    point.AatTarget = ray.At(ToShare(point.AatTargetOffsetRadius) * DistanceToEdge(area, ray));
  } else {
    point.AatTarget = TargetFromOffsets(area);
  }
}

double RouteVia(const TaskState& state, int point, GeoPoint position) {
  return ComputeDistance(state.TaskPoints[point - 1].AatTarget, position) +
         ComputeDistance(position, state.TaskPoints[point + 1].AatTarget);
}

void ComputeAatDistances(const Task& task, const TaskState& state, GeoPoint aircraft, DerivedData& derived) {
  double shortest = 0, longest = 0, via_targets = 0;
  GeoPoint last_centre = aircraft, last_target = aircraft;
  for (int index = *state.ActiveTaskPoint; task.IsValidTaskPoint(index); ++index) {
    const Area area(task, state, index);
    const double leg = ComputeDistance(last_centre, area.Centre);
    // The start and the finish are points of the task, not areas, whatever radius their records keep.
    const bool is_area = index > 0 && task.IsValidTaskPoint(index + 1);
    const double there_and_back = is_area ? 2 * area.Point.AreaRadius() : 0;
    // A circle can shorten the route by its diameter, while a sector is still counted to its
    // centre. A leg of 50 km to a circle of 10 km radius adds 30 to the shortest and 70 to the
    // longest.
    shortest += area.Point.AatType == AreaShape::Circle ? leg - there_and_back : leg;
    longest += leg + there_and_back;
    via_targets += ComputeDistance(last_target, area.Point.AatTarget);
    last_centre = area.Centre;
    last_target = area.Point.AatTarget;
  }
  // Only the sum is held at zero: a leg of 5 km to that circle counts as -15 and is set against
  // the others.
  derived.AatMinDistance = std::max(shortest, 0.0);
  derived.AatMaxDistance = longest;
  derived.AatTargetDistance = via_targets;
}

void ComputeAatSpeeds(const Task& task, const TaskState& state, double fix_time, DerivedData& derived) {
  const double task_time = state.AatTaskLength * 60;
  // An empty active point is not greater than 0 either, so without one, as before the start, the
  // whole task time remains.
  const double elapsed = state.ActiveTaskPoint > 0 ? fix_time - derived.TaskStartTime : 0;
  if (elapsed >= 0) derived.AatTimeRemaining = std::max(task_time - elapsed, 0.0);

  if (!task.HasActivePoint() || derived.AatTimeRemaining <= 0) return;
  derived.AatMaxSpeed = derived.AatMaxDistance / derived.AatTimeRemaining;
  derived.AatMinSpeed = derived.AatMinDistance / derived.AatTimeRemaining;
  derived.AatTargetSpeed = derived.AatTargetDistance / derived.AatTimeRemaining;
}

}  // namespace

bool IsInsideAatArea(const Task& task, GeoPoint position, int point) {
  const auto task_data = task.Lock();
  auto& state = task_data.State();
  return task.IsValidTaskPoint(point) && Area(task, state, point).Contains(position);
}

void ComputeAatTargets(Task& task) {
  auto task_data = task.Lock();
  auto& state = task_data.State();
  if (!state.AatEnabled) return;
  for (int index = 0; task.IsValidTaskPoint(index); ++index) {
    TaskPoint& point = state.TaskPoints[index];
    const GeoPoint centre = task.WaypointAt(index)->Position;
    if (index == 0 || !task.IsValidTaskPoint(index + 1)) {
      point.AatTargetOffsetRadius = point.AatTargetOffsetRadial = 0;
      point.AatTarget = centre;
      continue;
    }
    if (point.AatType == AreaShape::Sector) {
      point.AatStartEdge = ProjectPositionOnSphere(centre, point.AatStartRadial, point.AatSectorRadius);
      point.AatFinishEdge = ProjectPositionOnSphere(centre, point.AatFinishRadial, point.AatSectorRadius);
    }
    // DistanceCovered moves the target of the area just left to its best sample; placing it from
    // the offsets again would undo that.
    const bool flown = index < state.ActiveTaskPoint && task_data.Sampler().SampleCount(index) > 0;
    if (!flown) PlaceTarget(task, state, index);
  }
}

double AdjustAatTargets(Task& task, double range) {
  auto task_data = task.Lock();
  auto& state = task_data.State();
  const int first = std::max(state.ActiveTaskPoint.value_or(1), 1);
  int end = first;
  double sum = 0;
  for (; task.IsValidTaskPoint(end + 1); ++end) {
    double& offset = state.TaskPoints[end].AatTargetOffsetRadius;
    offset = std::clamp(offset, -1.0, 1.0);
    sum += offset;
  }
  const double mean = end > first ? sum / (end - first) : 0;
  if (!(std::abs(range) <= 1)) return mean;

  // The targets keep their proportions, unless they are all so near that they have none.
  constexpr double kSmallestShare = 0.01;
  const double mean_share = ToShare(mean);
  for (int index = first; index < end; ++index) {
    TaskPoint& point = state.TaskPoints[index];
    if (point.AatTargetLocked) continue;
    // Offsets 0 and -0.5 are shares 0.5 and 0.25 with mean 0.375, so a range of 0.5, which is
    // share 0.75, makes the shares 1 and 0.5. Locked targets count in the mean but do not move.
    const double proportion = mean_share > kSmallestShare ? ToShare(point.AatTargetOffsetRadius) / mean_share : 1;
    point.AatTargetOffsetRadius = ToOffset(std::min(proportion * ToShare(range), 1.0));
  }
  return mean_share;
}

void AimRadialAtTarget(Task& task, int point, GeoPoint aircraft) {
  auto task_data = task.Lock();
  auto& state = task_data.State();
  TaskPoint& entered = state.TaskPoints[point];
  if (entered.AatTargetLocked) return;
  const GeoPoint from = state.TaskPoints[point - 1].AatTarget;
  // RayAhead adds this to the bearing from the previous target to the aircraft, which gives the
  // bearing of the target again: target at 5, aircraft at 355, offset 10.
  entered.AatTargetOffsetRadial =
      WrapAngle180(ComputeBearing(from, entered.AatTarget) - ComputeBearing(from, aircraft));
}

void OptimiseTarget(Task& task, int point, GeoPoint aircraft) {
  auto task_data = task.Lock();
  auto& state = task_data.State();
  TaskPoint& active = state.TaskPoints[point];
  const double planned = RouteVia(state, point, active.AatTarget);

  // When the route through the aircraft itself is already longer than planned, the target just
  // leads it by a fixed distance, even if it was locked.
  if (RouteVia(state, point, aircraft) > planned) {
    if (active.AatTargetLocked) {
      active.ResetTarget();
      active.AatTargetOffsetRadius = -1;
    }
    active.AatTarget = RayAhead(state, point, aircraft).At(kTargetLead);
    return;
  }
  if (active.AatTargetLocked) return;

  // The route's length is convex along the ray, so it passes the planned length at most once.
  const Ray ray = RayAhead(state, point, aircraft);
  const double edge = DistanceToEdge(Area(task, state, point), ray);
  // Moves out along the ray while the route is still shorter than planned, and ends at the edge if
  // it never catches up.
  const double ahead =
      Bisect(0, edge, [&](double distance) { return RouteVia(state, point, ray.At(distance)) < planned; });
  // Also returns when the edge is at distance 0, before the division by it.
  if (ahead <= 0) return;
  active.AatTarget = ray.At(ahead);
  // Kept in step with the position, so that PlaceTarget finds the same place: 3000 m of 4000 m is
  // share 0.75, offset 0.5.
  active.AatTargetOffsetRadius = ToOffset(ahead / edge);
}

void PlaceTargetTowardsNextPoint(Task& task, int point, GeoPoint position) {
  auto task_data = task.Lock();
  auto& state = task_data.State();
  if (!task.IsValidTaskPoint(point) || !task.IsValidTaskPoint(point + 1)) return;
  const Ray ray{position, ComputeBearing(position, task.WaypointAt(point + 1)->Position)};
  state.TaskPoints[point].AatTarget = ray.At(kTargetLead);
}

void ComputeAatStatistics(const Task& task, const SensorData& sensor, DerivedData& derived) {
  const auto task_data = task.Lock();
  auto& state = task_data.State();
  if (!state.AatEnabled || derived.ValidFinish || task.Waypoints().WaypointCount() == 0) return;
  if (task.HasActivePoint()) ComputeAatDistances(task, state, sensor.FixPosition, derived);
  ComputeAatSpeeds(task, state, sensor.FixTime, derived);
}

}  // namespace orvane
