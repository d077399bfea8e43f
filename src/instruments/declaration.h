#pragma once

#include <optional>
#include <string>
#include <vector>

#include "glide/waypoints/waypoint.h"

namespace orvane {

class Task;
struct Settings;

/// What a logger, or the program's own flight log, is told about the flight. The texts are UTF-8.
struct Declaration {
  std::string PilotName;
  std::string AircraftType;
  std::string AircraftRego;
  std::optional<WaypointRecord> Home;
  /// From the start to the finish.
  std::vector<WaypointRecord> Points;
};

/// The pilot, the aircraft and the task as they are now, without a home. Takes the task-data lock.
Declaration DescribeFlight(const Settings& settings, const Task& task);

}  // namespace orvane
