#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "glide/task/task_definition.h"
#include "glide/waypoints/waypoint.h"

namespace orvane {

/// The settings that travel with a task.
struct TaskRules {
  int FinishRadius = 0;
  GateType FinishLine = GateType::Cylinder;
  int StartRadius = 0;
  GateType StartLine = GateType::Cylinder;
  SectorType FAISector = SectorType::Cylinder;
  int Radius = 0;
  AdvanceMode AutoAdvance = AdvanceMode::Manual;

  static TaskRules From(const Settings& settings);
  /// For this run only.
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
/// Nothing for a file that is cut short or holds an impossible value.
std::optional<TaskFile> DecodeTaskFile(std::string_view bytes);

}  // namespace orvane
