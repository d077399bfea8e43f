#pragma once

#include <functional>
#include <optional>

#include "glide/task/task.h"
#include "util/geo_point.h"

namespace orvane {

class EventQueue;
class FlightStatistics;
enum class GlideComputerEvent;
struct DerivedData;
struct SensorData;
struct Settings;

/// Whether a start made now would keep the speed and height limits.
bool IsStartSpeedHeightValid(const Settings& settings, const SensorData& sensor, const DerivedData& derived);

/// Watches for the start, the turn points and the finish, and moves the active point on. Calculation thread only.
class TaskProgress {
 public:
  TaskProgress(Task& task, const Settings& settings, FlightStatistics& flight_statistics, EventQueue& events)
      : task_(task), settings_(settings), flight_statistics_(flight_statistics), events_(events) {}

  /// True when it has announced a start, a turn point or the finish. Takes the task-data lock. A start or a turn point
  /// is timed from the moment the gate was crossed, between this fix and the one before.
  bool AdvanceTask(const SensorData& sensor, DerivedData& derived);

  /// Times the task from `start_time`, or from this fix, without announcing it or moving the active point.
  void RecordTaskStart(const SensorData& sensor, DerivedData& derived, std::optional<double> start_time = {});

 private:
  struct Fix {
    double Time;
    GeoPoint Position;
  };

  struct StartCheck {
    bool Inside = false;
    bool Crossed = false;
    /// Of the gate that was crossed.
    GeoPoint Start;
    double OutBound = 0;
  };

  bool CheckProgress(const SensorData& sensor, DerivedData& derived);
  double CrossingTime(const SensorData& sensor, const std::function<bool(GeoPoint)>& is_past) const;
  bool IsInStartSector(GeoPoint aircraft, GeoPoint start, double out_bound) const;

  bool CheckStart(Task::Access& task_data, const SensorData& sensor, DerivedData& derived);
  bool CheckRestart(Task::Access& task_data, const SensorData& sensor, DerivedData& derived);
  StartCheck CheckStartSectors(Task::Access& task_data, GeoPoint aircraft);
  StartCheck CheckStartSector(GeoPoint aircraft, GeoPoint start, double out_bound, bool& in_sector) const;
  void ForgetStartSectors(Task::Access& task_data);
  bool CheckTurnpoints(Task::Access& task_data, const SensorData& sensor, DerivedData& derived);
  void CheckTurnpointSector(Task::Access& task_data, int point, const SensorData& sensor, DerivedData& derived);
  bool IsInTurnpointSector(Task::Access& task_data, int point, GeoPoint aircraft) const;
  bool IsInTurnSector(Task::Access& task_data, int point, GeoPoint aircraft) const;
  bool CheckFinish(Task::Access& task_data, const SensorData& sensor, DerivedData& derived);
  bool IsInFinishSector(Task::Access& task_data, const SensorData& sensor, const DerivedData& derived);

  bool IsAdvanceReady() const;
  bool IsWaitingForArm(bool is_start) const;
  bool ConsumeAdvanceArm(Task::Access& task_data, bool is_start);
  void RemindToArm(Task::Access& task_data, bool is_start);
  void AnnounceTaskAdvance(Task::Access& task_data, GlideComputerEvent event, int next_point);

  Task& task_;
  const Settings& settings_;
  FlightStatistics& flight_statistics_;
  EventQueue& events_;

  std::optional<Fix> previous_fix_;
  std::optional<int> start_waypoint_;
  bool in_start_sector_ = false;
  bool approaching_finish_ = false;
  std::optional<int> arm_reminded_at_;
};

}  // namespace orvane
