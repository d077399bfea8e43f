#pragma once

#include <mutex>

#include "glide/airspace/airspace.h"

namespace orvane {

class AirspaceWarningList;

/// The loaded airspace, which the warning list is kept in step with. Thread-safe.
class AirspaceDatabase {
 public:
  explicit AirspaceDatabase(AirspaceWarningList& warnings);

  /// Take it once for a whole frame or dialog.
  AirspaceSnapshot Snapshot() const;
  bool HasAirspaceData() const;

  /// Replaces everything and empties the warning list. Flight levels are converted with `qnh`.
  void SetAirspaces(AirspaceList airspaces, double qnh);
  void CloseAirspaceData();

  /// Call it after every change of the QNH. Warnings and their acknowledgements stay.
  void RecalcFlightLevelLimits(double qnh);

 private:
  AirspaceWarningList& warnings_;
  mutable std::mutex mutex_;
  AirspaceSnapshot airspaces_;
  double qnh_ = 0;
};

}  // namespace orvane
