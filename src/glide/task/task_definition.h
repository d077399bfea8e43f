#pragma once

#include <array>
#include <optional>

#include "util/geo_point.h"

namespace orvane {

constexpr int kMaxTaskPoints = 10;
constexpr int kMaxStartPoints = 10;
constexpr double kDefaultAreaRadius = 500;

/// The values are those of the task file.
enum class AreaShape { Circle, Sector };

struct TaskPoint {
  std::optional<int> Index;  ///< Into the waypoint list; nothing for an empty place.

  // The area of an area task, and where in it the pilot means to turn.
  AreaShape AatType = AreaShape::Circle;
  double AatCircleRadius = kDefaultAreaRadius;
  double AatSectorRadius = kDefaultAreaRadius;
  double AatStartRadial = 0;
  double AatFinishRadial = 0;
  double AatTargetOffsetRadius = 0;  ///< From -1, the near side, to 1, the far side.
  double AatTargetOffsetRadial = 0;  ///< From -90 to 90 degrees off the bisector.
  bool AatTargetLocked = false;

  // Worked out by Task::RecalculateTask.
  double InBound = 0;
  double OutBound = 0;
  double Bisector = 0;
  double LegDistance = 0;  ///< Of the leg that arrives here.
  GeoPoint SectorStart;    ///< The ends of the line, or of the sector's two edges.
  GeoPoint SectorEnd;
  GeoPoint AatStartEdge;  ///< The ends of a sector area's two radials.
  GeoPoint AatFinishEdge;
  GeoPoint AatTarget;

  double AreaRadius() const { return AatType == AreaShape::Sector ? AatSectorRadius : AatCircleRadius; }
  void ResetTarget() {
    AatTargetOffsetRadius = AatTargetOffsetRadial = 0;
    AatTargetLocked = false;
  }
  bool operator==(const TaskPoint&) const = default;
};

/// An alternative to the task's first point.
struct StartPoint {
  std::optional<int> Index;
  bool Enabled = false;
  bool InSector = false;  ///< The aircraft was in its start sector at the last fix.

  // Worked out by Task::RecalculateTask.
  double OutBound = 0;
  GeoPoint SectorStart;
  GeoPoint SectorEnd;

  bool operator==(const StartPoint&) const = default;
};

/// What the pilot sets up. The task is the run of points from the first up to the first empty place.
struct TaskDefinition {
  std::array<TaskPoint, kMaxTaskPoints> TaskPoints;
  std::array<StartPoint, kMaxStartPoints> StartPoints;
  bool AatEnabled = false;
  double AatTaskLength = 120;  ///< The minimum time, in minutes.
  bool EnableMultipleStartPoints = false;

  bool operator==(const TaskDefinition&) const = default;
};

}  // namespace orvane
