#pragma once

#include <mutex>

#include "platform/lock_order.h"
#include "util/line_fit.h"

namespace orvane {

/// The series that the analysis charts show, in the order of the persist file.
struct FlightFits {
  LineFit ThermalClimbs;  ///< the average climb of each thermal, by its number
  LineFit SpareA;         ///< never filled
  LineFit SpareB;         ///< never filled
  LineFit Altitudes;      ///< once a minute, by hours since take-off
  LineFit ClimbStarts;    ///< the altitudes at which the thermals of ThermalClimbs began, by hours since take-off
  LineFit CruiseStarts;   ///< the altitudes at which climbs ended, by hours since take-off
};

/// Thread-safe, and may be used under any lock. Times are seconds since take-off.
class FlightStatistics {
 public:
  void AddThermalClimb(double average_climb);
  void AddAltitude(double flight_time, double altitude);
  /// Of a climb that counted as a thermal, like those of AddThermalClimb, so that both count the same climbs.
  void AddClimbStart(double flight_time, double altitude);
  void AddCruiseStart(double flight_time, double altitude);
  /// Whether a climb has ended. The first one starts from the launch, and its start is no thermal's base.
  bool HasCruised() const;

  /// 0 before the first thermal.
  double MeanThermalClimb() const;
  /// For the start of a task, from where the mean counts afresh.
  void ResetThermalClimbs();
  void ResetFlightStatistics();

  /// A copy, of 72 KB.
  FlightFits Fits() const;
  void Restore(const FlightFits& fits);

 private:
  mutable PrivateMutex mutex_{"flight statistics"};
  FlightFits fits_ GUARDED_BY(mutex_);
};

}  // namespace orvane
