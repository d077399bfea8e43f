#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

class AdvisoryMonitor;
class EventQueue;
class StatusMessages;
struct DerivedData;
struct SensorData;
struct Settings;

/// What the monitors need to know of the task.
struct TaskSituation {
  /// Nothing without a valid active point.
  std::optional<GeoPoint> ActiveWaypoint;
  bool HasNextPoint = false;
  bool BeforeStart = false;
  bool IsAreaTask = false;
  bool WithinStartLimits = true;
};

/// Tells the pilot, not too often, of a change of wind, of crossing the final glide path, of an arrival after sunset or
/// before an area task's time is up, and of a start that would break the rules. Calculation thread only.
class AdvisoryMonitors {
 public:
  AdvisoryMonitors(const Settings& settings, StatusMessages& messages, EventQueue& events);
  ~AdvisoryMonitors();

  void UpdateAdvisoryMonitors(const SensorData& sensor, const DerivedData& derived, const TaskSituation& task);

 private:
  const Settings& settings_;
  std::vector<std::unique_ptr<AdvisoryMonitor>> monitors_;
};

}  // namespace orvane
