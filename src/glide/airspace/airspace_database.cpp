/*
 * Changes the airspace by building a whole new list under change_lock_ and swapping it in as a
 * shared read-only snapshot, so readers keep the list they took while the warning list is told of
 * the new one.
 */
#include "glide/airspace/airspace_database.h"

#include <utility>

#include "glide/airspace/airspace_warnings.h"
#include "util/atmosphere.h"

namespace orvane {

AirspaceDatabase::AirspaceDatabase(AirspaceWarningList& warnings)
    : warnings_(warnings), airspaces_(std::make_shared<const AirspaceList>()) {}

AirspaceSnapshot AirspaceDatabase::Snapshot() const {
  const ScopedLock lock(snapshot_mutex_);
  return airspaces_;
}

bool AirspaceDatabase::HasAirspaceData() const { return !Snapshot()->empty(); }

void AirspaceDatabase::SetAirspaces(AirspaceList airspaces, double qnh) {
  const ScopedLock lock(change_lock_);
  warnings_.EmptyAirspaceWarningList(Publish(std::move(airspaces), qnh));
}

void AirspaceDatabase::CloseAirspaceData() { SetAirspaces({}, kStandardQnh); }

void AirspaceDatabase::RecalcFlightLevelLimits(double qnh) {
  const ScopedLock lock(change_lock_);
  // An unchanged QNH costs no copy; otherwise the limits are converted in a copy, since published
  // records are const.
  if (qnh != qnh_) warnings_.UpdateLimits(Publish(*Snapshot(), qnh));
}

AirspaceSnapshot AirspaceDatabase::Publish(AirspaceList airspaces, double qnh) {
  for (Airspace& airspace : airspaces) {
    airspace.Base.ApplyQnh(qnh);
    airspace.Top.ApplyQnh(qnh);
  }
  qnh_ = qnh;
  const auto snapshot = std::make_shared<const AirspaceList>(std::move(airspaces));
  // Held only for the swap, so readers do not wait while limits are converted.
  const ScopedLock lock(snapshot_mutex_);
  return airspaces_ = snapshot;
}

}  // namespace orvane
