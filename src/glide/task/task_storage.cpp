/*
 * Turns the task into a file or an in-memory copy and back. Both routes use the same TaskFile,
 * which holds the task definition, the rules and a record of each waypoint, because an index alone
 * means nothing once the waypoint list has changed. On the way in, Adopt looks the records up in
 * the present list and replaces the indices. The callers then recalculate the task, and suspend it
 * again if it is aborted.
 */
#include <algorithm>

#include "glide/task/task.h"
#include "glide/task/task_file.h"
#include "platform/files.h"
#include "util/archive.h"

namespace orvane {

TaskFile Task::ToTaskFile(bool real_task) const {
  const auto record_of = [&](const auto& point) {
    // A point without a waypoint gets record 0 as filler, which Adopt skips. The list must
    // therefore not be empty, and both callers check that first.
    return waypoints_[waypoints_.IsValidWaypoint(point.Index) ? *point.Index : 0];
  };
  TaskFile file{state_, TaskRules::From(settings_), StoredWaypoints{}};
  // While the task is aborted, state_ does not hold the real task points; they wait in suspended_.
  // The start points come from state_ either way.
  if (real_task && TaskAborted) {
    file.Definition.TaskPoints = suspended_.TaskPoints;
    file.Definition.AatEnabled = suspended_.AatEnabled;
  }
  std::transform(file.Definition.TaskPoints.begin(), file.Definition.TaskPoints.end(),
                 file.Waypoints->OfTaskPoints.begin(), record_of);
  std::transform(state_.StartPoints.begin(), state_.StartPoints.end(), file.Waypoints->OfStartPoints.begin(),
                 record_of);
  return file;
}

bool Task::SaveTaskFile(std::string_view path) const {
  TaskFile file;
  {
    // The lock covers only the copying, so encoding and writing the file do not hold up other
    // threads.
    const auto guard = Lock();
    if (waypoints_.WaypointCount() == 0) return false;
    file = ToTaskFile(false);
  }

  return ReplaceFile(path, EncodeTaskFile(file));
}

std::optional<Task::KeptTask> Task::KeepTask() const {
  const auto guard = Lock();
  if (waypoints_.WaypointCount() == 0) return std::nullopt;
  // The active point must come from the same place as the task points, or it would refer to
  // another task.
  KeptTask kept{ToTaskFile(true), TaskAborted ? suspended_.ActiveTaskPoint : state_.ActiveTaskPoint};
  const auto is_set = [](const auto& point) { return point.Index.has_value(); };
  const TaskDefinition& definition = kept.File.Definition;
  if (std::none_of(definition.TaskPoints.begin(), definition.TaskPoints.end(), is_set) &&
      std::none_of(definition.StartPoints.begin(), definition.StartPoints.end(), is_set)) {
    return std::nullopt;
  }
  return kept;
}

void Task::RestoreTask(const KeptTask& kept) {
  const auto guard = Lock();
  ClearTaskPoints();
  Adopt(kept.File);
  // Kept beside the file, not in it, and put back before the recalculation so that this sees the
  // right active point.
  state_.ActiveTaskPoint = kept.ActiveTaskPoint;
  RecalculateTask();
  if (TaskAborted) Suspend();
}

bool Task::LoadTaskFile(std::string_view path) {
  if (!ConfirmDeclarationChange()) return false;
  constexpr std::uint64_t kSizeLimit = 1 << 20;
  auto file = DecodeTaskFile(ReadArchiveFile(path, kSizeLimit).value_or(""));

  const auto guard = Lock();
  // All checks come before ClearTaskPoints, so a file that is refused leaves the present task as
  // it was.
  if (!file || !CanAdopt(*file)) return false;
  // Has to be asked before the task points are cleared, since it is judged by them.
  const bool was_default = IsDefaultTask();
  ClearTaskPoints();
  Adopt(std::move(*file));
  RecalculateTask();
  if (was_default) SetDefaultTask();
  if (TaskAborted) Suspend();
  return true;
}

bool Task::IsDefaultTask() const {
  return state_.TaskPoints[0].Index == settings_.HomeWaypoint.Get() && !IsValidTaskPoint(1);
}

/// Without its stored waypoints, a file has only its indices, and a stale one cannot be repaired.
bool Task::CanAdopt(const TaskFile& file) const {
  if (file.Waypoints) return true;
  // An empty place is not stale; only an index that is set but unknown is.
  const auto is_stale = [&](const auto& point) { return point.Index && !waypoints_.IsValidWaypoint(point.Index); };
  const TaskDefinition& definition = file.Definition;
  return std::none_of(definition.TaskPoints.begin(), definition.TaskPoints.end(), is_stale) &&
         std::none_of(definition.StartPoints.begin(), definition.StartPoints.end(), is_stale);
}

void Task::Adopt(TaskFile file) {
  TaskDefinition& definition = file.Definition;
  if (file.Waypoints) {
    const auto resolve = [&](auto& points, const auto& records) REQUIRES(locks_.TaskDataLock()) {
      for (std::size_t place = 0; place < points.size(); ++place) {
        // Records and points are matched by their place in the arrays.
        if (points[place].Index) points[place].Index = ResolveTaskWaypoint(records[place]);
      }
    };
    resolve(definition.TaskPoints, file.Waypoints->OfTaskPoints);
    resolve(definition.StartPoints, file.Waypoints->OfStartPoints);
  }

  // Where the aircraft was when the file was saved must not count as a start now.
  for (StartPoint& start : definition.StartPoints) start.InSector = false;
  // Assigns only the definition part of state_; the rest keeps its values until the caller sets or
  // recalculates them.
  static_cast<TaskDefinition&>(state_) = definition;
  // The rules in the file replace the current settings, so loading a task changes more than its
  // points.
  file.Rules.ApplyTo(settings_);
}

int Task::ResolveTaskWaypoint(const WaypointRecord& stored) {
  // Looks for a match first, so that a waypoint already in the list is reused and not added a
  // second time.
  const std::optional<int> match = waypoints_.MatchStoredWaypoint(stored);
  return match ? *match : waypoints_.AllocateWaypoint(stored);
}

}  // namespace orvane
