#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "util/geo_point.h"

namespace orvane {

/// One aircraft that the FLARM unit hears.
struct FlarmTarget {
  bool IsUsed() const { return TargetId != 0; }

  std::uint32_t TargetId = 0;
  std::string TargetName;
  GeoPoint TargetPosition;
  double TargetAltitude = 0;
  double TargetTrack = 0;
  double TargetSpeed = 0;
  double TargetTurnRate = 0;
  double TargetClimbRate = 0;
  double NorthOffset = 0;
  double EastOffset = 0;
  double HeightOffset = 0;
  double LastReportTime = 0;
  int IdKind = 0;
  int AlarmState = 0;
  int AircraftKind = 0;
};

struct SwitchStates {
  bool AirbrakeExtended = false;
  bool FlapPositive = false;
  bool FlapNeutral = false;
  bool FlapNegative = false;
  bool FlapLanding = false;
  bool GearExtended = false;
  bool Acknowledge = false;
  bool Repeat = false;
  bool SpeedCommand = false;
  bool UserSwitchUp = false;
  bool UserSwitchMiddle = false;
  bool UserSwitchDown = false;
  bool VarioCircling = false;
};

/// What the GPS and the instruments last reported. A value that no instrument has sent is absent.
struct SensorData {
  static constexpr int kFlarmSlots = 15;

  bool HasBarometricAltitude() const { return BarometricAltitude.has_value(); }
  bool HasVario() const { return VarioRate.has_value(); }
  bool HasNettoVario() const { return NettoRate.has_value(); }
  bool HasAcceleration() const { return LoadFactor.has_value(); }
  bool HasTemperature() const { return AirTemperature.has_value(); }
  bool HasHumidity() const { return Humidity.has_value(); }

  GeoPoint FixPosition;
  double GpsAltitude = 0;
  double GroundTrack = 0;
  double GroundSpeed = 0;
  bool NoFix = false;
  /// The receiver itself, not a replay, reports more than 2 knots.
  bool IsMoving = false;
  /// -1 when there is a fix from an unknown number of satellites.
  int SatelliteCount = 0;

  /// Seconds since midnight UTC of the first day seen; it keeps rising over midnight.
  double FixTime = 0;
  int UtcHour = 0;
  int UtcMinute = 0;
  int UtcSecond = 0;
  int UtcDay = 0;
  int UtcMonth = 0;
  int UtcYear = 0;

  /// Both airspeeds are known.
  bool HasAirspeed = false;
  double AirspeedIndicated = 0;
  double AirspeedTrue = 0;
  std::optional<double> BarometricAltitude;
  std::optional<double> VarioRate;
  std::optional<double> NettoRate;

  /// In g, like the two accelerations that come with it.
  std::optional<double> LoadFactor;
  double AccelerationX = 0;
  double AccelerationY = 0;

  /// Degrees Celsius.
  std::optional<double> AirTemperature;
  /// Percent.
  std::optional<double> Humidity;
  double BatteryVoltage = 0;

  double InstrumentMacCready = 0;
  double InstrumentBallast = 0;
  double InstrumentBugs = 0;
  bool HasInstrumentWind = false;
  double InstrumentWindSpeed = 0;
  double InstrumentWindBearing = 0;

  SwitchStates Switches;
  /// The vario's circling switch asks for this flight mode.
  bool ExternalCruiseTrigger = false;
  bool ExternalClimbTrigger = false;

  bool HasFlarm = false;
  int FlarmReceived = 0;
  int FlarmTransmit = 0;
  int FlarmGpsStatus = 0;
  int FlarmPowerStatus = 0;
  std::array<FlarmTarget, kFlarmSlots> Traffic;
};

}  // namespace orvane
