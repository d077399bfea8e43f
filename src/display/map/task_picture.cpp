#include "display/map/task_picture.h"

#include "glide/task/task.h"

namespace orvane {

TaskPicture::TaskPicture(const Task& task) {
  const Guard task_data = task.Lock();
  for (int i = 0; const WaypointRecord* waypoint = task.WaypointAt(i); ++i) {
    const TaskPoint& point = task.TaskPoints[i];
    const bool is_turn = i > 0 && task.IsValidTaskPoint(i + 1);
    Points.push_back({{waypoint->Position, point.SectorStart, point.SectorEnd},
                      is_turn ? task.TurnPosition(i) : waypoint->Position,
                      point});
  }
  for (int i = 0; i < kMaxStartPoints; ++i) {
    if (const WaypointRecord* waypoint = task.AlternateStartAt(i)) {
      AlternateStarts.push_back({waypoint->Position, task.StartPoints[i].SectorStart, task.StartPoints[i].SectorEnd});
    }
  }
  if (task.ActiveTaskPoint >= 0 && task.ActiveTaskPoint < Count()) Active = task.ActiveTaskPoint;
  IsAreaTask = task.IsAreaTask();
  Aborted = task.TaskAborted;
}

}  // namespace orvane
