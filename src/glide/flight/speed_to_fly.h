#pragma once

namespace orvane {

class GlidePolar;
struct DerivedData;
struct SensorData;
struct Settings;

/// How fast the air itself rises. During a replay the instruments' own readings do not count.
void ComputeNettoVario(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar, bool replay);

void ComputeSpeedToFly(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar,
                       const Settings& settings, double mac_cready);

/// Adds straight and steady flight to the measured polar.
void AccumulatePolarSamples(const SensorData& sensor, DerivedData& derived, const GlidePolar& polar);

}  // namespace orvane
