#pragma once

#include <optional>

#include "core/flight_data.h"
#include "util/geometry.h"

namespace orvane {

class ActivePolar;
class EventQueue;
class FlightStatistics;
class Task;
class TerrainReach;
struct DerivedData;
struct FlightSettings;
struct SensorData;
struct Settings;

/// The distances, times, heights and speeds along the task, at the MacCready setting.
/// Each step takes the task-data lock, which also guards what this object remembers between fixes.
class TaskStatistics {
 public:
  TaskStatistics(Task& task, const Settings& settings, const FlightSettings& flight, const ActivePolar& polar,
                 const TerrainReach& reach, const FlightStatistics& flight_statistics, EventQueue& events);

  /// From WaypointDistance and WaypointBearing.
  void ComputeNextAltitudeRequired(DerivedData& derived) const;
  void ComputeTaskStatistics(const SensorData& sensor, DerivedData& derived);
  void ComputeTaskSpeed(const SensorData& sensor, DerivedData& derived);

  /// Brings the shared records up to date after an edit. Call it without the task-data lock.
  void RecomputeTaskStatistics(FlightData& flight_data);
  /// The same for a caller that holds the flight-data lock.
  void RecomputeTaskStatistics(FlightData::Access& shared);

  /// The MacCready setting that would have given the speed flown since the start; 0 unless the task is under way.
  double EstimateAchievedMacCready(const SensorData& sensor, const DerivedData& derived) const;

 private:
  /// The whole task, flown by the book.
  struct TaskEstimate {
    double Distance = 0;
    double Time = 0;
    double Altitude = 0;
    double FinalLegSpeed = 0;
  };

  struct SpeedSample {
    double FixTime;
    double StartTime;
    double Progress;  ///< The task speed times the time since the start.
  };

  void ClearStatistics(const SensorData& sensor, DerivedData& derived);
  void ComputeDistanceCovered(const SensorData& sensor, DerivedData& derived);
  void UpdateFinalGlideMode(DerivedData& derived);
  void ComputeGlideToFinish(DistanceBearing first_leg, DerivedData& derived) const;
  void CheckFinalGlideTerrain(DistanceBearing leg, const SensorData& sensor, DerivedData& derived);
  void UpdateAutoForceFinalGlide(const DerivedData& derived);

  double StartRadiusAllowance(int point) const;
  double DistanceAlongLeg(GeoPoint position) const;
  TaskEstimate EstimateRemainingTask(const DerivedData& derived) const;
  double ComputeTaskHeightDifference(const DerivedData& derived) const;
  double SelectCruiseClimb(const DerivedData& derived) const;
  void UpdateInstantaneousSpeed(const SpeedSample& sample);

  Task& task_;
  const Settings& settings_;
  const FlightSettings& flight_;
  const ActivePolar& polar_;
  const TerrainReach& reach_;
  const FlightStatistics& flight_statistics_;
  EventQueue& events_;

  bool terrain_warned_ = false;
  std::optional<SpeedSample> last_speed_sample_;
  double instantaneous_speed_ = 0;
};

}  // namespace orvane
