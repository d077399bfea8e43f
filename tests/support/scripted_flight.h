#pragma once

#include <string>
#include <vector>

#include "core/sensor_data.h"

namespace orvane {

/// A made-up flight of one fix a second, on 21 June 2024.
///
///     ScriptedFlight flight({51, 7}, 100);
///     flight.Wind(5, 270).Stand(20).TakeOff(90, 600).Circle(120, 25, 2).FlyTo({51.1, 7.2}, 35, -1).Land();
///     for (const SensorData& fix : flight.Fixes()) ...
///
/// Speeds are airspeeds, and the air is as dense at every height.
class ScriptedFlight {
 public:
  ScriptedFlight(GeoPoint position, double altitude, double time = 10 * 3600);

  /// These two hold for the fixes that follow.
  ScriptedFlight& Wind(double speed, double from_bearing);
  /// Airspeed, vario and barometric altitude.
  ScriptedFlight& WithAirData();

  ScriptedFlight& Stand(int seconds);
  /// Climbs straight ahead at 30 m/s and 3 m/s to `altitude`, for 15 seconds at least.
  ScriptedFlight& TakeOff(double heading, double altitude);
  /// Holds a heading, and so drifts with the wind.
  ScriptedFlight& Straight(int seconds, double heading, double airspeed, double climb = 0);
  /// Holds the track to `target`, and ends within half a second's flight of it.
  ScriptedFlight& FlyTo(GeoPoint target, double airspeed, double climb = 0);
  /// `turn_rate` is in degrees a second, to the right.
  ScriptedFlight& Circle(int seconds, double airspeed, double climb, double turn_rate = 18);
  /// Comes down straight ahead to the altitude of the start, and stands until that counts as a landing.
  ScriptedFlight& Land();

  const std::vector<SensorData>& Fixes() const { return fixes_; }
  /// The fixes since the last call, for a test that looks at the results as it goes.
  std::vector<SensorData> TakeNewFixes();

  GeoPoint Position() const { return position_; }
  double Altitude() const { return altitude_; }
  double Time() const { return time_; }

 private:
  void FlyOneSecond(double airspeed, double climb);
  void AddFix(double track, double ground_speed, double airspeed, double climb);

  GeoPoint position_;
  double ground_altitude_;
  double altitude_;
  double time_;
  double heading_ = 0;
  double wind_speed_ = 0;
  double wind_bearing_ = 0;
  bool air_data_ = false;
  std::vector<SensorData> fixes_;
  std::size_t taken_ = 0;
};

/// Sets the fix time, and the clock and date that go with it when time 0 is on the given day.
void SetFixTime(SensorData& fix, double time, int year, int month, int day);

/// The GGA and RMC sentences in which a receiver would report the fix, each with its checksum and CR LF.
std::string ToNmea(const SensorData& fix);

}  // namespace orvane
