#pragma once

#include <optional>
#include <vector>

#include "util/geometry.h"

namespace orvane {

class ActivePolar;
class StatusMessages;
class Task;
class TerrainReach;
struct DerivedData;
struct SensorData;
struct Settings;
struct WaypointRecord;

/// Fills an aborted task with the best places to land. A field is reached when the glide arrives above its safety
/// height and clears the terrain on the way (see TerrainReach::ClearsTerrain); the fields reached come first.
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
  struct Field {
    int Index = 0;
    double ArrivalHeight = 0;
    bool Reached = false;
  };

  double GlideHeightTo(const DerivedData& derived, DistanceBearing leg) const;
  Field AssessField(const SensorData& sensor, const DerivedData& derived, int index) const;
  std::vector<Field> RankLandables(const SensorData& sensor, const DerivedData& derived) const;
  void AnnounceNewBest(std::optional<int> old_best, int new_best);

  Task& task_;
  const Settings& settings_;
  const ActivePolar& polar_;
  const TerrainReach& reach_;
  StatusMessages& messages_;
};

}  // namespace orvane
