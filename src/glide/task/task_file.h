#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "glide/task/task_definition.h"
#include "glide/waypoints/waypoint.h"

namespace orvane {

/// The settings that travel with a task. Nothing for a rule that a file holds no sense for.
struct TaskRules {
  std::optional<int> FinishRadius = 0;
  std::optional<GateType> FinishLine = GateType::Cylinder;
  std::optional<int> StartRadius = 0;
  std::optional<GateType> StartLine = GateType::Cylinder;
  std::optional<SectorType> FAISector = SectorType::Cylinder;
  std::optional<int> Radius = 0;
  std::optional<AdvanceMode> AutoAdvance = AdvanceMode::Manual;

  static TaskRules From(const Settings& settings);
  /// For this run only. A rule that is missing takes the setting's default.
  void ApplyTo(Settings& settings) const;
};

/// The waypoints that a task's indices meant when it was saved, so that it can be loaded with another list.
struct StoredWaypoints {
  std::array<WaypointRecord, kMaxTaskPoints> OfTaskPoints;
  std::array<WaypointRecord, kMaxStartPoints> OfStartPoints;
};

struct TaskFile {
  TaskDefinition Definition;
  TaskRules Rules;
  /// A file may end before them, or inside them, which counts the same.
  std::optional<StoredWaypoints> Waypoints;
};

std::string EncodeTaskFile(const TaskFile& file);
/// Nothing for a file that is cut short or whose points or stored waypoints hold an impossible value. What the task
/// works out again is not read, a name or a comment too long is cut, an odd rule or area shape is left to its
/// default, and an index below -1 is kept as one that no waypoint has, for the stored waypoints to repair.
std::optional<TaskFile> DecodeTaskFile(std::string_view bytes);

}  // namespace orvane
