#pragma once

#include "util/geo_point.h"

// The areas and targets of an area task. Each function takes the task-data lock.

namespace orvane {

class Task;
struct DerivedData;
struct SensorData;

bool IsInsideAatArea(const Task& task, GeoPoint position, int point);

/// Places the targets from their offsets. Part of Task::RecalculateTask.
void ComputeAatTargets(Task& task);

/// Moves the unlocked targets ahead together, so that their mean offset is `range` (-1 to 1). Returns where the mean
/// was, from 0 to 1; for a `range` outside its limits nothing moves and the mean offset itself is returned.
/// The targets follow at the next Task::RecalculateTask.
double AdjustAatTargets(Task& task, double range);

/// On entering an area: turns the radial offset so that the line flown from here points the way the target lay.
void AimRadialAtTarget(Task& task, int point, GeoPoint aircraft);
/// Inside the active area: keeps the target ahead of the aircraft without changing the length of the task.
void OptimiseTarget(Task& task, int point, GeoPoint aircraft);
/// Puts the target 100 m from `position`, towards the next waypoint.
void PlaceTargetTowardsNextPoint(Task& task, int point, GeoPoint position);

/// The distances that remain, the time left and the speeds that would use it up.
void ComputeAatStatistics(const Task& task, const SensorData& sensor, DerivedData& derived);

}  // namespace orvane
