#pragma once

#include <mutex>

#include "core/locks.h"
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
  AirspaceSnapshot Publish(AirspaceList airspaces, double qnh) REQUIRES(change_lock_);

  AirspaceWarningList& warnings_;
  /// Keeps each change and its word to the warning list together, in order.
  SharedLock change_lock_{LockRank::AirspaceChanges, SharedLock::Reentry::Plain};
  double qnh_ GUARDED_BY(change_lock_) = 0;
  mutable PrivateMutex snapshot_mutex_{"airspace snapshot"};
  AirspaceSnapshot airspaces_ GUARDED_BY(snapshot_mutex_);
};

}  // namespace orvane
