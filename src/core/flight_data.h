#pragma once

#include "core/derived_data.h"
#include "core/locks.h"
#include "core/sensor_data.h"
#include "core/shared.h"

namespace orvane {

/// The two records as they stood at one moment.
struct FlightRecords {
  SensorData Sensor;
  DerivedData Derived;
};

/// The shared `SensorData` and `DerivedData`, which can only be reached under the flight-data lock.
class FlightData {
 public:
  /// Holds the lock for as long as it lives.
  struct Access {
    Guard Lock;
    SensorData& Sensor;
    DerivedData& Derived;
  };

  explicit FlightData(Locks& locks) : locks_(locks) {}

  [[nodiscard]] Access Lock() { return {locks_.AcquireFlightData(), records_.Sensor, records_.Derived}; }

  FlightRecords Copy() const;
  SensorData CopySensor() const;
  DerivedData CopyDerived() const;

  /// Publishes the results that the calculation thread worked out from its copy `before`. What the pilot has changed
  /// since that copy was taken (wind, automatic MacCready, start and leg times) is kept.
  void WriteBack(const DerivedData& before, DerivedData results);

 private:
  Locks& locks_;
  FlightRecords records_;
};

/// What the pilot, or an instrument, sets for the day's conditions. Any thread may read and write these.
struct FlightSettings {
  static constexpr double kMinBugs = 0.5;

  Shared<double> MacCready = 0.0;
  /// The share of the water tanks that is filled. The polar follows it only at `SetBallast`.
  Shared<double> Ballast = 0.0;
  /// From `kMinBugs` to 1, which is a clean wing. The polar follows it only at `SetBallast`.
  Shared<double> Bugs = 1.0;
  /// hPa
  Shared<double> Qnh = 1013.2;
};

}  // namespace orvane
