#pragma once

#include <optional>
#include <span>

#include "glide/polar/glide_polar.h"

namespace orvane {

class ActivePolar;
class FlightStatistics;
class Task;
struct DerivedData;
struct FlightSettings;
struct SensorData;
struct Settings;

/// The MacCready setting, from 0 to 10, at which a glide along the legs loses `slope` metres per metre.
double MacCreadyForGlideSlope(const GlidePolar& polar, std::span<const GlideLeg> legs, double slope);

/// The highest setting at which `height` lasts for `time`; 0 when there is none.
double SprintMacCready(const GlidePolar& polar, const GlideLeg& leg, double time, double height);

/// Sets the MacCready value for the pilot, from the day's climbs or from the height in hand.
class MacCreadyControl {
 public:
  MacCreadyControl(const Task& task, const Settings& settings, FlightSettings& flight, const ActivePolar& polar,
                   const FlightStatistics& flight_statistics)
      : task_(task), settings_(settings), flight_(flight), polar_(polar), flight_statistics_(flight_statistics) {}

  /// Does nothing unless `derived.AutoMacCready` is on. Takes the task-data lock.
  void AutoMacCready(const SensorData& sensor, const DerivedData& derived);

 private:
  std::optional<double> ForClimbs() const;
  std::optional<double> ForSprint(const SensorData& sensor, const DerivedData& derived) const;
  std::optional<double> ForFinalGlide(const DerivedData& derived) const;

  const Task& task_;
  const Settings& settings_;
  FlightSettings& flight_;
  const ActivePolar& polar_;
  const FlightStatistics& flight_statistics_;
};

}  // namespace orvane
