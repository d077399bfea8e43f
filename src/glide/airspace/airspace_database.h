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
  AirspaceSnapshot Publish(AirspaceList airspaces, double qnh);

  AirspaceWarningList& warnings_;
  std::mutex change_mutex_;  // Taken before the warning list's lock.
  double qnh_ = 0;
  mutable std::mutex snapshot_mutex_;
  AirspaceSnapshot airspaces_;
};

}  // namespace orvane
