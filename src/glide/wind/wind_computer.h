#pragma once

#include <mutex>
#include <optional>

#include "glide/wind/circling_wind.h"
#include "glide/wind/wind_history.h"
#include "glide/wind/zigzag_wind.h"
#include "platform/lock_order.h"

namespace orvane {

class FlightData;
class StartupLog;
struct DerivedData;
struct SensorData;
struct Settings;

/// Gathers the estimators' and the pilot's winds, and publishes the result in DerivedData. Thread-safe.
class WindComputer {
 public:
  WindComputer(Settings& settings, FlightData& flight_data);

  // Steps of the calculation thread, on its working copies. They follow the "AutoWind" setting themselves.

  /// Not to be called during a replay, which has no airspeed of its own.
  void EstimateZigZagWind(const SensorData& sensor, DerivedData& derived, double min_sink_speed);
  /// When `Circling` has changed.
  void SetCirclingMode(const DerivedData& derived);
  /// For each fix of a climb.
  void AddSample(const SensorData& sensor, DerivedData& derived);
  /// For each fix in flight.
  void NewAltitude(const SensorData& sensor, DerivedData& derived);

  // These take the flight-data lock and work on the shared records.

  void ApplyWindEstimate(double speed, double bearing, int quality = kManualWindQuality);
  void LoadWindFromRegistry(StartupLog& log);
  /// Stores the wind in use, which also counts as set by the pilot.
  void SaveWindToRegistry();

  /// Nothing when no measurement is near that time and altitude.
  std::optional<WindVector> GetWind(double time, double altitude) const;
  /// What the estimates found at that altitude over the whole flight; without any, the wind at the time.
  std::optional<WindVector> GetWindOverFlight(double time, double altitude) const;

 private:
  void SubmitWind(const SensorData& sensor, DerivedData& derived, const WindEstimate& estimate) REQUIRES(mutex_);
  /// As the pilot's, so that the calculation that is running keeps it.
  void SetWind(double speed, double bearing);

  Settings& settings_;
  FlightData& flight_data_;

  mutable PrivateMutex mutex_{"wind computer"};
  WindHistory history_ GUARDED_BY(mutex_);
  CirclingWindAnalyser circling_ GUARDED_BY(mutex_);
  ZigZagWindState zigzag_ GUARDED_BY(mutex_);
};

}  // namespace orvane
