/*
 * Guards the shared records while the calculation thread works on a copy outside the lock.
 * CopyForCalculation starts a cycle and WriteBack overwrites the derived record with its results.
 * Pilot edits and a reach published in between would be lost there, so WriteBack puts both into
 * the results first.
 */
#include "core/flight_data.h"

#include <utility>

namespace orvane {

FlightRecords FlightData::Copy() const {
  const ScopedLock guard(locks_.FlightDataLock());
  return records_;
}

SensorData FlightData::CopySensor() const {
  const ScopedLock guard(locks_.FlightDataLock());
  return records_.Sensor;
}

DerivedData FlightData::CopyDerived() const {
  const ScopedLock guard(locks_.FlightDataLock());
  return records_.Derived;
}

void FlightData::EditByPilot(PilotEdit edit) {
  const ScopedLock guard(locks_.FlightDataLock());
  edit(records_.Derived);
  pilot_edits_.push_back(std::move(edit));
}

FlightRecords FlightData::CopyForCalculation() {
  const ScopedLock guard(locks_.FlightDataLock());
  // The copy already contains these edits; only later ones need repeating.
  pilot_edits_.clear();
  return records_;
}

void FlightData::PublishReach(ReachResults reach) {
  const ScopedLock guard(locks_.FlightDataLock());
  DerivedData& shared = records_.Derived;
  shared.GlideFootprint = reach.Footprint;
  shared.ReachOutline = std::move(reach.Outline);
  shared.ReachFrom = reach.From;
  shared.ReachedFields = std::move(reach.Fields);
}

// ReachWanted is not copied, because the calculation thread sets that one itself.
void FlightData::KeepPublishedReach(DerivedData& results) const {
  const DerivedData& shared = records_.Derived;
  results.GlideFootprint = shared.GlideFootprint;
  results.ReachOutline = shared.ReachOutline;
  results.ReachFrom = shared.ReachFrom;
  results.ReachedFields = shared.ReachedFields;
}

void FlightData::WriteBack(DerivedData& results) {
  const ScopedLock guard(locks_.FlightDataLock());
  // Edits run oldest first, so the last one to set a field wins. The exchange empties the list, so
  // a second write-back does not repeat them.
  for (const PilotEdit& edit : std::exchange(pilot_edits_, {})) edit(results);
  KeepPublishedReach(results);
  records_.Derived = results;
}

}  // namespace orvane
