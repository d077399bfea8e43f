#pragma once

#include <optional>

#include "core/derived_data.h"
#include "glide/advisory/monitors.h"
#include "glide/flight/averages.h"
#include "glide/flight/circling.h"
#include "glide/flight/glide_ratios.h"
#include "glide/flight/logging_schedule.h"
#include "glide/flight/motion.h"
#include "glide/flight/takeoff.h"
#include "glide/thermal/thermal_band.h"
#include "glide/thermal/thermal_locator.h"

namespace orvane {

class FixListener;
class GlidePolar;
class Terrain;
struct Core;
struct Glide;

/// Runs every calculation of the glide computer in its order, and is the one place that knows them all.
///
/// The passes belong to the calculation thread and work on its copies of the two records, with no lock held.
class Calculations {
 public:
  /// Keeps `glide` for later, so it may still be under construction.
  Calculations(Core& core, const Terrain& terrain, Glide& glide);

  /// To be set before the calculation thread starts.
  void SetFixListener(FixListener* listener) { listener_ = listener; }

  /// Once, before the calculation thread starts: restores what the last run left into the shared record.
  void InitCalculations();

  /// For each vario value, or without a vario for each fix.
  void RunVarioCalculations(const SensorData& sensor, DerivedData& derived);
  /// For each fix. False, after only the steps that need no time to pass, unless the fix time has advanced.
  bool RunFixCalculations(const SensorData& sensor, DerivedData& derived);
  /// After a fix that gave true, once the map has been told.
  void RunSlowCalculations(const SensorData& sensor, DerivedData& derived);

 private:
  enum class Reset { Partial, Full };

  void UpdateMotion(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar);
  void ComputeWaypointDistance(const SensorData& sensor, DerivedData& derived) const;
  void ComputeHomeDistance(const SensorData& sensor, DerivedData& derived) const;
  void UpdateTaskFigures(const SensorData& sensor, DerivedData& derived);
  bool UpdateFlightTimes(const SensorData& sensor, DerivedData& derived);
  void DetectTakeoffLanding(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar);
  ModeChange DetectCircling(const SensorData& sensor, DerivedData& derived);
  void RecordModeChange(const CirclingDetector::Result& result, const DerivedData& derived);
  void RecordLastThermal(const SensorData& sensor, DerivedData& derived);
  void UpdateTeam(const SensorData& sensor, DerivedData& derived);
  void FollowTask(const SensorData& sensor, DerivedData& derived);
  void ScheduleLogging(const SensorData& sensor, DerivedData& derived);
  void AddContestPoint(const SensorData& sensor, DerivedData& derived);
  TaskSituation DescribeTask(const SensorData& sensor, const DerivedData& derived) const;

  void ResetFlightState(DerivedData& derived, Reset reset);
  void RestoreFinishResults(DerivedData& derived) const;
  std::optional<GeoPoint> WaypointPosition(int waypoint) const;
  bool IsReplay() const;

  Core& core_;
  const Terrain& terrain_;
  Glide& glide_;
  FixListener* listener_ = nullptr;

  MotionEstimator motion_;
  TakeoffDetector takeoff_;
  QnhFinder qnh_finder_;
  CirclingDetector circling_;
  GlideRatioMeter glide_ratio_;
  ClimbAverager averager_;
  ThermalLocator thermal_locator_;
  ThermalBandRecorder thermal_band_;
  LoggingSchedule logging_;
  AdvisoryMonitors monitors_;

  double last_fix_time_ = 0;
  /// The record as it was at the finish, or until then at take-off.
  DerivedData flight_snapshot_;
  struct ClimbStart {
    double FlightTime;
    double Altitude;
  };
  /// Of the climb under way, until it has ended.
  std::optional<ClimbStart> climb_start_;
};

}  // namespace orvane
