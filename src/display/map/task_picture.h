#pragma once

#include <optional>
#include <vector>

#include "glide/task/task_definition.h"

namespace orvane {

class Task;

/// A copy of what the map draws of the task, so that it can draw without the lock.
struct TaskPicture {
  /// A waypoint, and the ends of its line or of its sector's edges.
  struct Gate {
    GeoPoint Centre;
    GeoPoint SectorStart;
    GeoPoint SectorEnd;
  };
  struct Turn : Gate {
    /// The target of an area, else the waypoint.
    GeoPoint Destination;
    TaskPoint Area;
  };

  explicit TaskPicture(const Task& task);

  int Count() const { return static_cast<int>(Points.size()); }

  std::vector<Turn> Points;
  std::vector<Gate> AlternateStarts;
  /// Into Points.
  std::optional<int> Active;
  bool IsAreaTask = false;
  bool Aborted = false;
};

}  // namespace orvane
