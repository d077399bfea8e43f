#pragma once

#include <optional>
#include <vector>

namespace orvane {

class ActivePolar;
class StatusMessages;
class Task;
class TerrainReach;
struct DerivedData;
struct SensorData;
struct Settings;
struct WaypointRecord;

/// Fills an aborted task with the best places to land.
class AbortLandables {
 public:
  AbortLandables(Task& task, const Settings& settings, const ActivePolar& polar, const TerrainReach& reach,
                 StatusMessages& messages)
      : task_(task), settings_(settings), polar_(polar), reach_(reach), messages_(messages) {}

  /// Does nothing unless the task is aborted. Takes the task-data lock.
  void SelectAbortLandables(const SensorData& sensor, const DerivedData& derived);

  /// Above the safety margin, after a glide at the safety MacCready setting.
  double ArrivalHeightAtWaypoint(const SensorData& sensor, const DerivedData& derived,
                                 const WaypointRecord& waypoint) const;

 private:
  std::vector<int> RankLandables(const SensorData& sensor, const DerivedData& derived) const;
  void AnnounceNewBest(std::optional<int> old_best, int new_best);

  Task& task_;
  const Settings& settings_;
  const ActivePolar& polar_;
  const TerrainReach& reach_;
  StatusMessages& messages_;
};

}  // namespace orvane
