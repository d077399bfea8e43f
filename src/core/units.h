#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace orvane {

enum class Unit {
  None,
  Kilometres,
  NauticalMiles,
  StatuteMiles,
  KilometresPerHour,
  Knots,
  MilesPerHour,
  MetresPerSecond,
  FeetPerMinute,
  Metres,
  Feet,
  Kelvin,
  Celsius,
  Fahrenheit,
};

enum class QuantityKind { None, Distance, Altitude, HorizontalSpeed, VerticalSpeed, WindSpeed, TaskSpeed };

enum class PositionFormat { Seconds, DecimalSeconds, DecimalMinutes, DecimalDegrees };

/// The numbers that the settings store. One that is out of range leaves its unit as it is.
struct UnitChoice {
  int Speed = 0;      ///< 0 mph, 1 kt, 2 km/h; also for the wind.
  int TaskSpeed = 2;  ///< The same.
  int Distance = 0;   ///< 0 sm, 1 nm, 2 km.
  int Altitude = 0;   ///< 0 ft, 1 m.
  int Lift = 0;       ///< 0 kt, 1 m/s.
  int LatLon = 0;     ///< A PositionFormat.
};

inline constexpr UnitChoice kMetricUnits{.Speed = 2, .TaskSpeed = 2, .Distance = 2, .Altitude = 1, .Lift = 1};

/// "km", "kt" and so on; empty for None.
std::string_view GetUnitName(Unit unit);
/// What a value in metres or metres per second is multiplied by.
double GetUnitFactor(Unit unit);

/// A number as a text, and the unit that it is in.
struct MapScaleText {
  std::string Text;
  Unit ShownUnit = Unit::None;
};

/// The units in which the pilot sees values. Thread-safe.
class Units {
 public:
  void Choose(const UnitChoice& choice);

  Unit GetDistanceUnit() const { return distance_; }
  Unit GetAltitudeUnit() const { return altitude_; }
  Unit GetHorizontalSpeedUnit() const { return speed_; }
  Unit GetVerticalSpeedUnit() const { return lift_; }
  Unit GetWindSpeedUnit() const { return speed_; }
  Unit GetTaskSpeedUnit() const { return task_speed_; }
  Unit GetUnitOfGroup(QuantityKind kind) const;
  PositionFormat GetPositionFormat() const { return position_format_; }

  std::string_view GetDistanceUnitName() const { return GetUnitName(distance_); }
  std::string_view GetAltitudeUnitName() const { return GetUnitName(altitude_); }
  std::string_view GetHorizontalSpeedUnitName() const { return GetUnitName(speed_); }
  std::string_view GetVerticalSpeedUnitName() const { return GetUnitName(lift_); }
  std::string_view GetTaskSpeedUnitName() const { return GetUnitName(task_speed_); }

  /// From metres or metres per second to the pilot's unit. The factor of QuantityKind::None is 1.
  double Factor(QuantityKind kind) const { return GetUnitFactor(GetUnitOfGroup(kind)); }
  double ToUser(QuantityKind kind, double value) const { return value * Factor(kind); }
  double FromUser(QuantityKind kind, double shown) const { return shown / Factor(kind); }

  double DistanceFactor() const { return GetUnitFactor(distance_); }
  double AltitudeFactor() const { return GetUnitFactor(altitude_); }
  double SpeedFactor() const { return GetUnitFactor(speed_); }
  double LiftFactor() const { return GetUnitFactor(lift_); }
  double TaskSpeedFactor() const { return GetUnitFactor(task_speed_); }
  double AltitudeToUser(double metres) const { return metres * AltitudeFactor(); }

  /// "4049ft".
  std::string FormatAltitude(double metres) const;
  /// In feet for a pilot who uses metres, and the other way round.
  std::string FormatAlternateAltitude(double metres) const;
  /// "16.2nm"; a short distance is given in metres or feet.
  std::string FormatDistance(double metres) const;
  MapScaleText FormatMapScale(double metres) const;
  /// With the hemisphere's letter first.
  std::string FormatLatitude(double degrees) const;
  std::string FormatLongitude(double degrees) const;

 private:
  std::atomic<Unit> distance_ = Unit::NauticalMiles;
  std::atomic<Unit> altitude_ = Unit::Feet;
  std::atomic<Unit> speed_ = Unit::Knots;
  std::atomic<Unit> lift_ = Unit::Knots;
  std::atomic<Unit> task_speed_ = Unit::KilometresPerHour;
  std::atomic<PositionFormat> position_format_ = PositionFormat::Seconds;
};

/// The time of day, "01:00" for 90000 seconds. A negative time counts back from midnight.
std::string FormatTimeHHMM(int seconds);
/// A length of time in the same form; "--:--" for one that is negative or would wrap round.
std::string FormatDuration(double seconds);

struct DegreesMinutesSeconds {
  int Degrees = 0;
  int Minutes = 0;
  int Seconds = 0;
  bool Positive = true;

  bool operator==(const DegreesMinutesSeconds&) const = default;
};

/// Rounded to the nearest second.
DegreesMinutesSeconds SplitDegrees(double degrees);

}  // namespace orvane
