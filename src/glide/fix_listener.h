#pragma once

namespace orvane {

struct DerivedData;
struct SensorData;

/// How the calculations hand fixes up to the instruments. Called on the calculation thread, with no lock held.
class FixListener {
 public:
  virtual ~FixListener() = default;

  /// For each fix that is due in the flight log, on the ground too.
  virtual void LogFlightFix(const SensorData& sensor) = 0;
  /// For each fix whose time has advanced.
  virtual void UpdateVoiceAnnouncer(const SensorData& sensor, const DerivedData& derived) = 0;
};

}  // namespace orvane
