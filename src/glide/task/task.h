#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/locks.h"
#include "core/shared.h"
#include "glide/task/area_task_sampler.h"
#include "glide/task/task_definition.h"
#include "glide/task/task_file.h"
#include "glide/waypoints/waypoint_list.h"

namespace orvane {

class Questions;
struct DerivedData;
struct FlightSettings;
struct Settings;

enum class AbortRequest { Resume, Toggle, Abort };
enum class WaypointStep { Previous, Next, NextOrFirst };

/// What the task-data lock guards of the task in force: the definition and how far it has been flown.
struct TaskState : TaskDefinition {
  /// The point being flown to. An absent one compares below 0.
  std::optional<int> ActiveTaskPoint;
  /// Each leg's share of the task's length, by the point at which it ends.
  std::array<double, kMaxTaskPoints> LegFractions{};
  /// As of the last fix, for placing the target of the area that the aircraft is in.
  std::optional<GeoPoint> AircraftPosition;
};

/// The task in force: its state, which can only be reached under the task-data lock, and the ways to edit it.
///
/// Every function takes the task-data lock. Hold it yourself (`Lock`) to reach the state, and while you use a pointer
/// to a waypoint; the `Shared` flags need no lock. After changing the definition directly, call RecalculateTask. Never
/// take the flight-data lock while holding this one.
class Task {
 public:
  /// Holds the task-data lock for as long as it lives. It can be neither copied nor moved, so that no access is left
  /// without the lock, and only an access with a name reaches the state, so that no reference into it outlives the
  /// lock: pass the access on, or copy the values out. The state is as writable as the access: one that only reads
  /// holds a `const Access`, or takes a `const Access&`, and gets a const state, as does the access of a const task.
  template <typename StateType, typename SamplerType>
  class SCOPED_CAPABILITY BasicAccess {
   public:
    BasicAccess(BasicAccess&&) = delete;
    BasicAccess& operator=(BasicAccess&&) = delete;
    ~BasicAccess() RELEASE() = default;

    StateType& State() & { return *state_; }
    SamplerType& Sampler() & { return *sampler_; }
    const StateType& State() const& { return *state_; }
    const SamplerType& Sampler() const& { return *sampler_; }
    StateType& State() && = delete;
    SamplerType& Sampler() && = delete;
    const StateType& State() const&& = delete;
    const SamplerType& Sampler() const&& = delete;

   private:
    friend class Task;
    BasicAccess(SharedLock& lock, StateType& state, SamplerType& sampler) ACQUIRE(lock)
        : guard_(lock), state_(&state), sampler_(&sampler) {}

    Guard guard_;
    StateType* state_;
    SamplerType* sampler_;
  };
  using Access = BasicAccess<TaskState, AreaTaskSampler>;
  using ConstAccess = BasicAccess<const TaskState, const AreaTaskSampler>;

  Task(WaypointsInForce& waypoints, Settings& settings, FlightSettings& flight, Locks& locks, Questions& questions);
  Task(const Task&) = delete;

  /// The analysis sees the lock taken by the access that these return, not inside them.
  [[nodiscard]] Access Lock() ACQUIRE(locks_.TaskDataLock()) NO_THREAD_SAFETY_ANALYSIS {
    return {locks_.TaskDataLock(), state_, sampler_};
  }
  [[nodiscard]] ConstAccess Lock() const ACQUIRE(locks_.TaskDataLock()) NO_THREAD_SAFETY_ANALYSIS {
    return {locks_.TaskDataLock(), state_, sampler_};
  }

  /// The points are landing places and the real task is set aside. Changed only by SetTaskAbortMode.
  Shared<bool> TaskAborted;
  /// A logger holds this task.
  Shared<bool> TaskDeclared;
  Shared<bool> AdvanceArmed;
  Shared<bool> ForceFinalGlide;
  /// The on-line contest starts the task by itself.
  Shared<bool> OlcEnabled;
  /// The waypoint, by its index in the list, that the details dialog shows.
  Shared<std::optional<int>> SelectedWaypoint;

  // Queries. Any point number is safe.

  const WaypointList& Waypoints() const { return waypoints_.List(); }
  bool IsValidTaskPoint(std::optional<int> point) const { return WaypointAt(point) != nullptr; }
  bool HasActivePoint() const { return ActiveWaypoint() != nullptr; }
  /// Null for a point that is not valid.
  const WaypointRecord* WaypointAt(std::optional<int> point) const;
  const WaypointRecord* ActiveWaypoint() const;
  /// Null unless alternate starts are on and this one is enabled and valid.
  const WaypointRecord* AlternateStartAt(int start) const;
  /// Copies of the task's waypoints in order, for a declaration.
  std::vector<WaypointRecord> TaskWaypoints() const;
  /// Whether the map should always show this waypoint: it is a home, a task point or an alternate start.
  bool InTask(int waypoint) const;

  /// AatEnabled, and not aborted.
  bool IsAreaTask() const;
  /// Where the legs to and from a valid point end: its target in an area task, else its waypoint.
  GeoPoint TurnPosition(int point) const;
  /// TurnPosition of the active point, but the start's waypoint before the start.
  std::optional<GeoPoint> ActiveDestination() const;

  /// The finish of the task as flown from the active point; while aborted, the active point.
  std::optional<int> FinalTaskPointIndex() const;
  /// No point follows the active one, or there is no valid active point.
  bool IsFinalTaskPoint() const;
  bool IsActiveFinalPoint() const;

  // Edits, for the main thread. They may ask the pilot, so call them without a lock if you can. Each recalculates the
  // task; a refusal changes nothing and gives false.

  /// True at once unless the task is declared; then the pilot chooses whether to give up the declaration.
  bool ConfirmDeclarationChange();

  bool GoToWaypoint(int waypoint);
  /// Before the active point, or with `append` into the first empty place after it but short of the last; when there
  /// is none, nothing changes.
  bool InsertTaskWaypoint(int waypoint, bool append = false);
  /// Leaves the number of the active point alone.
  bool DeleteTaskPoint(int point);
  bool RemoveTaskWaypoint(int waypoint);
  bool ReplaceActiveTaskWaypoint(int waypoint);
  /// Of any place in the task, set or not.
  bool SetTaskWaypoint(int point, int waypoint);
  /// With the point after it.
  bool SwapTaskPoints(int point);
  /// Before the start: makes the next alternate start the first point.
  bool CycleStartPoint();
  /// A file that is missing, or that cannot be used, gives false and leaves the task as it was. The default task is
  /// kept in place of none.
  bool LoadTaskFile(std::string_view path);

  /// The pilot's own step through the task. It sets the start and leg times in `derived`, a copy that the caller
  /// hands on to FlightData::EditByPilot.
  void StepActiveWaypoint(WaypointStep step, double fix_time, DerivedData& derived);
  /// The step to the previous point, or at the start to the next alternate start. It needs no lock.
  void StepBack();

  // Operations that never ask.

  void ClearTaskPoints();
  /// Heads for home if there is no task.
  void SetDefaultTask();
  void SetTaskAbortMode(AbortRequest request);
  void RecalculateTask();
  /// Makes the active point's waypoint the selected one.
  void SelectActiveWaypoint();
  /// Writes the whole file or leaves the old one. False on failure, and when there are no waypoints.
  bool SaveTaskFile(std::string_view path) const;

  /// The task by its waypoints rather than by their places in the list, so that it outlives the list being read
  /// again. Nothing when there is no task.
  struct KeptTask {
    TaskFile File;
    std::optional<int> ActiveTaskPoint;
  };
  std::optional<KeptTask> KeepTask() const;
  /// Puts a kept task back in force, in abort mode if that is on. A waypoint that the list no longer has is added
  /// to it, as when a task file is loaded.
  void RestoreTask(const KeptTask& kept);

 private:
  /// What abort mode sets aside.
  struct SuspendedTask {
    std::array<TaskPoint, kMaxTaskPoints> TaskPoints;
    std::optional<int> ActiveTaskPoint;
    bool AatEnabled = false;
  };

  template <typename Change>
  bool Edit(Change change);
  /// Nor, as far as an insertion is concerned, when the first is not set.
  bool HasNoActivePoint() const;
  std::optional<int> InsertionPlace(bool append) const;
  void Erase(int point) REQUIRES(locks_.TaskDataLock());
  void ForgetFlownFrom(int point) REQUIRES(locks_.TaskDataLock());
  std::optional<int> FindTaskPoint(int waypoint) const;
  void Suspend() REQUIRES(locks_.TaskDataLock());
  void Resume() REQUIRES(locks_.TaskDataLock());
  std::optional<int> NextStartWaypoint() const;
  bool IsDefaultTask() const REQUIRES(locks_.TaskDataLock());

  void ComputeLegGeometry(int point) REQUIRES(locks_.TaskDataLock());
  void ComputeSectorGeometry() REQUIRES(locks_.TaskDataLock());

  /// The points in force, or the real task that abort mode has set aside.
  TaskFile ToTaskFile(bool real_task) const REQUIRES(locks_.TaskDataLock());
  bool CanAdopt(const TaskFile& file) const;
  void Adopt(TaskFile file) REQUIRES(locks_.TaskDataLock());
  int ResolveTaskWaypoint(const WaypointRecord& stored) REQUIRES(locks_.TaskDataLock());

  WaypointsInForce& waypoints_;
  Settings& settings_;
  FlightSettings& flight_;
  Locks& locks_;
  Questions& questions_;
  TaskState state_ GUARDED_BY(locks_.TaskDataLock());
  SuspendedTask suspended_ GUARDED_BY(locks_.TaskDataLock());
  AreaTaskSampler sampler_ GUARDED_BY(locks_.TaskDataLock()){*this, state_};
};

}  // namespace orvane
