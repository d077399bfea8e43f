/*
 * Changes the task in force, for the pilot and for the operations that never ask. Most pilot edits
 * check their arguments, then pass a change to Edit, which settles the declaration without holding
 * a lock of its own, and then applies the change and recalculates under the task-data lock.
 * Changes that make flown samples meaningless also reset the sampler from the affected point,
 * except in abort mode, when the samples belong to the suspended task. Abort mode keeps that task
 * in suspended_ until Resume puts it back.
 */
#include <algorithm>

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "glide/task/task.h"

namespace orvane {
namespace {

constexpr int kLastPlace = kMaxTaskPoints - 1;

}  // namespace

bool Task::ConfirmDeclarationChange() {
  // An undeclared task skips the question, because the second operand is then not evaluated.
  if (TaskDeclared && !questions_.Confirm("OK to invalidate declaration?", "Task declared")) return false;
  TaskDeclared = false;
  return true;
}

template <typename Change>
bool Task::Edit(Change change) {
  // Asked before the lock is taken, so that the calculations are not held up while the pilot
  // decides. A refusal returns before the change has run.
  if (!ConfirmDeclarationChange()) return false;
  const auto guard = Lock();
  change();
  RecalculateTask();
  return true;
}

bool Task::GoToWaypoint(int waypoint) {
  // The index is checked first, so an invalid one neither raises the declaration question nor
  // empties the task.
  return waypoints_.IsValidWaypoint(waypoint) && Edit([&]() REQUIRES(locks_.TaskDataLock()) {
           for (TaskPoint& point : state_.TaskPoints) {
             point.Index.reset();
             point.ResetTarget();
           }
           state_.TaskPoints[0].Index = waypoint;
           state_.ActiveTaskPoint = 0;
           state_.AatEnabled = false;
           ForgetFlownFrom(0);
         });
}

bool Task::InsertTaskWaypoint(int waypoint, bool append) {
  if (!waypoints_.IsValidWaypoint(waypoint)) return false;
  if (HasNoActivePoint()) {
    return Edit([&]() REQUIRES(locks_.TaskDataLock()) {
      for (TaskPoint& point : state_.TaskPoints) point.Index.reset();
      state_.TaskPoints[0].Index = waypoint;
      state_.TaskPoints[0].ResetTarget();
      state_.ActiveTaskPoint = 0;
      ForgetFlownFrom(0);
    });
  }
  // The shift below drops whatever is in the last place, so that place has to be empty before an
  // insertion goes on.
  if (IsValidTaskPoint(kLastPlace)) {
    questions_.Tell("Too many waypoints in task!", "Insert Waypoint");
    return false;
  }
  const std::optional<int> place = InsertionPlace(append);
  return place && Edit([&]() REQUIRES(locks_.TaskDataLock()) {
           auto& points = state_.TaskPoints;
           // Makes room by moving the later points up one place. With points 0 to 4 and 2 active,
           // points 2 to 4 move to 3 to 5 and the new one takes 2. The active number stays, so the
           // new point is flown to next. An appended point goes into an empty place and needs no
           // shift.
           if (!append) std::copy_backward(points.begin() + *place, points.end() - 1, points.end());
           points[*place].Index = waypoint;
           points[*place].ResetTarget();
           ForgetFlownFrom(*place);
         });
}

bool Task::HasNoActivePoint() const {
  const auto guard = Lock();
  return !state_.ActiveTaskPoint || !IsValidTaskPoint(0);
}

std::optional<int> Task::InsertionPlace(bool append) const {
  const auto guard = Lock();
  const int active = state_.ActiveTaskPoint.value_or(0);
  if (!append) return active;
  // Only an insertion before the active point fills the last place.
  for (int place = active + 1; place < kLastPlace; ++place) {
    if (!IsValidTaskPoint(place)) return place;
  }
  return std::nullopt;
}

void Task::Erase(int point) {
  std::shift_left(state_.TaskPoints.begin() + point, state_.TaskPoints.end(), 1);
  // The shift leaves the last place with its old contents, which would repeat the finish of a full
  // task.
  state_.TaskPoints.back() = {};
  if (!TaskAborted) sampler_.ErasePoint(point);
}

/// While aborted the samples are those of the task that is set aside, which no edit touches.
void Task::ForgetFlownFrom(int point) {
  if (!TaskAborted) sampler_.ResetFrom(point);
}

bool Task::DeleteTaskPoint(int point) {
  return IsValidTaskPoint(point) && Edit([&]() REQUIRES(locks_.TaskDataLock()) { Erase(point); });
}

// A waypoint may occur more than once. The search goes forward from the active point, then
// backward from it, so a point still to be flown wins: with 3 active, a waypoint at 1 and 4 gives
// 4, and one at 0 and 2 gives 2.
std::optional<int> Task::FindTaskPoint(int waypoint) const {
  const auto guard = Lock();
  const int active = state_.ActiveTaskPoint.value_or(0);
  for (int point = active; point < kMaxTaskPoints; ++point) {
    if (state_.TaskPoints[point].Index == waypoint) return point;
  }
  for (int point = active - 1; point >= 0; --point) {
    if (state_.TaskPoints[point].Index == waypoint) return point;
  }
  return std::nullopt;
}

bool Task::RemoveTaskWaypoint(int waypoint) {
  if (!HasActivePoint()) return false;
  if (!FindTaskPoint(waypoint) &&
      !questions_.Confirm("Chosen Waypoint not in current task.\nRemove active WayPoint?", "Remove Waypoint")) {
    return false;
  }
  return Edit([&]() REQUIRES(locks_.TaskDataLock()) {
    const int active = state_.ActiveTaskPoint.value_or(0);
    // Looked up again under the lock, since the task may have changed while the pilot was being
    // asked.
    const int point = FindTaskPoint(waypoint).value_or(active);
    Erase(point);
    // Removing an earlier point moves the active waypoint down one place, and the number follows
    // it: with 2 active, removing 1 makes 1 active. Removing an active finish steps back to the
    // point before it. Otherwise the next point slides into the active place and the number stays.
    if (active > 0 && (point < active || !IsValidTaskPoint(active))) state_.ActiveTaskPoint = active - 1;
  });
}

bool Task::ReplaceActiveTaskWaypoint(int waypoint) {
  return waypoints_.IsValidWaypoint(waypoint) && Edit([&]() REQUIRES(locks_.TaskDataLock()) {
           const int active = state_.ActiveTaskPoint.value_or(0);
           state_.TaskPoints[active].Index = waypoint;
           state_.TaskPoints[active].AatTargetOffsetRadius = 0;
           ForgetFlownFrom(active);
         });
}

bool Task::SetTaskWaypoint(int point, int waypoint) {
  return point >= 0 && point <= kLastPlace && waypoints_.IsValidWaypoint(waypoint) &&
         Edit([&]() REQUIRES(locks_.TaskDataLock()) {
           state_.TaskPoints[point].Index = waypoint;
           ForgetFlownFrom(point);
         });
}

bool Task::SwapTaskPoints(int point) {
  return point + 1 < kLastPlace && IsValidTaskPoint(point) && IsValidTaskPoint(point + 1) &&
         Edit([&]() REQUIRES(locks_.TaskDataLock()) {
           std::swap(state_.TaskPoints[point], state_.TaskPoints[point + 1]);
           ForgetFlownFrom(point);
         });
}

std::optional<int> Task::NextStartWaypoint() const {
  const auto guard = Lock();
  // An absent active point does not compare above 0, so it counts as being before the start.
  if (state_.ActiveTaskPoint > 0 || TaskAborted) return std::nullopt;
  std::vector<int> starts;
  for (int start = 0; start < kMaxStartPoints; ++start) {
    if (AlternateStartAt(start)) starts.push_back(*state_.StartPoints[start].Index);
  }
  if (starts.empty()) return std::nullopt;
  const auto current = std::find(starts.rbegin(), starts.rend(), state_.TaskPoints[0].Index);
  // The search runs in reverse, so the element before the match in that direction is the next
  // start in list order. With starts 7, 12 and 20, a first point of 12 gives 20, while 20, or a
  // waypoint that is not among them, gives 7.
  return current == starts.rend() || current == starts.rbegin() ? starts.front() : *std::prev(current);
}

bool Task::CycleStartPoint() {
  const std::optional<int> next = NextStartWaypoint();
  return next && Edit([&]() REQUIRES(locks_.TaskDataLock()) { state_.TaskPoints[0].Index = next; });
}

void Task::StepActiveWaypoint(WaypointStep step, double fix_time, DerivedData& derived) {
  // Handed over before the lock is taken, because StepBack may have to ask the pilot.
  if (step == WaypointStep::Previous) return StepBack();

  const auto guard = Lock();
  const auto begin_leg = [&](int point) REQUIRES(locks_.TaskDataLock()) {
    state_.ActiveTaskPoint = point;
    AdvanceArmed = false;
    derived.LegStartTime = fix_time;
  };

  // With no active point the step leads to place 0.
  const int active = state_.ActiveTaskPoint.value_or(-1);
  if (IsValidTaskPoint(active + 1)) {
    // Leaving the first point starts the task clock, unless a start time is already recorded.
    if (active == 0 && derived.TaskStartTime == 0) derived.TaskStartTime = fix_time;
    begin_leg(active + 1);
  } else if (step == WaypointStep::NextOrFirst && IsValidTaskPoint(0)) {
    begin_leg(0);
    ForgetFlownFrom(1);
  }
  SelectActiveWaypoint();
}

void Task::StepBack() {
  const auto settle = [this]() REQUIRES(locks_.TaskDataLock()) {
    if (state_.ActiveTaskPoint && !TaskAborted) sampler_.ClearEntered(*state_.ActiveTaskPoint);
    SelectActiveWaypoint();
  };
  {
    const auto guard = Lock();
    // An absent active point also takes this branch, where nothing is decremented. Only the first
    // point goes on to the alternate starts.
    if (state_.ActiveTaskPoint != 0) {
      if (state_.ActiveTaskPoint > 0) --*state_.ActiveTaskPoint;
      settle();
      return;
    }
  }
  // The calculations must go on while the pilot is asked about a declared task.
  CycleStartPoint();
  const auto guard = Lock();
  settle();
}

void Task::ClearTaskPoints() {
  const auto guard = Lock();
  state_.ActiveTaskPoint.reset();
  for (TaskPoint& point : state_.TaskPoints) {
    point.Index.reset();
    point.AatCircleRadius = point.AatSectorRadius = kDefaultAreaRadius;
    point.ResetTarget();
  }
  for (StartPoint& start : state_.StartPoints) start.Index.reset();
  // The waypoint list may be about to change, and these indices would then name other places.
  suspended_ = {};
  SelectedWaypoint = std::nullopt;
  sampler_.ResetAll();
}

void Task::SetDefaultTask() {
  const auto guard = Lock();
  const int home = settings_.HomeWaypoint;
  // Home also replaces a first point that is set while no point is active.
  if ((!IsValidTaskPoint(0) || !state_.ActiveTaskPoint) && waypoints_.IsValidWaypoint(home)) {
    state_.TaskPoints[0].Index = home;
    state_.ActiveTaskPoint = 0;
  }
  RecalculateTask();
}

void Task::SetTaskAbortMode(AbortRequest request) {
  const auto guard = Lock();
  const bool abort = request == AbortRequest::Toggle ? !TaskAborted : request == AbortRequest::Abort;
  // A repeated request must stop here: a second Suspend would overwrite the saved task with the
  // landing places.
  if (TaskAborted.Exchange(abort) == abort) return;
  if (!abort) return Resume();

  Suspend();
  if (!settings_.AbortSafetyUseCurrent) {
    // Only ever lowers the setting: with a safety value of 1.0, a MacCready of 2.5 becomes 1.0 and
    // one of 0.5 stays.
    flight_.MacCready = std::min(flight_.MacCready.Get(), settings_.SafetyMacCready.Get());
  }
}

// The points themselves stay in place; what is cleared is the active point and the area mode.
void Task::Suspend() {
  suspended_ = {state_.TaskPoints, state_.ActiveTaskPoint, state_.AatEnabled};
  state_.ActiveTaskPoint.reset();
  state_.AatEnabled = false;
}

// Edits made to the points during abort mode are overwritten here. The abort flag is already off,
// so the recalculation treats an area task as one again.
void Task::Resume() {
  state_.TaskPoints = suspended_.TaskPoints;
  state_.ActiveTaskPoint = suspended_.ActiveTaskPoint;
  state_.AatEnabled = suspended_.AatEnabled;
  RecalculateTask();
  SelectActiveWaypoint();
}

}  // namespace orvane
