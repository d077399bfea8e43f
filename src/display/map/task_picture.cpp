/*
 * Copies the task's points, alternate starts and status for drawing. The lock is held until the
 * constructor ends, so that the parts belong to the same state of the task.
 */
#include "display/map/task_picture.h"

#include "glide/task/task.h"

namespace orvane {

TaskPicture::TaskPicture(const Task& task) {
  const auto task_data = task.Lock();
  for (int i = 0; const WaypointRecord* waypoint = task.WaypointAt(i); ++i) {
    const TaskPoint& point = task_data.State().TaskPoints[i];
    // Neither the start nor the last point is a turn; both keep their waypoint as destination.
    const bool is_turn = i > 0 && task.IsValidTaskPoint(i + 1);
    Points.push_back({{waypoint->Position, point.SectorStart, point.SectorEnd},
                      is_turn ? task.TurnPosition(i) : waypoint->Position,
                      point});
  }
  for (int i = 0; i < kMaxStartPoints; ++i) {
    // Empty slots are skipped, so the list may be shorter than the number of slots.
    if (const WaypointRecord* waypoint = task.AlternateStartAt(i)) {
      AlternateStarts.push_back({waypoint->Position, task_data.State().StartPoints[i].SectorStart,
                                 task_data.State().StartPoints[i].SectorEnd});
    }
  }
  // Count() needs Points to be filled by now. An index outside them leaves Active empty.
  if (task_data.State().ActiveTaskPoint >= 0 && task_data.State().ActiveTaskPoint < Count())
    Active = task_data.State().ActiveTaskPoint;
  IsAreaTask = task.IsAreaTask();
  Aborted = task.TaskAborted;
}

}  // namespace orvane
