/*
 * Converts metres and metres per second to the units the pilot chose and formats them, along with
 * positions and times, as text. Choose turns the stored numbers into enum values by way of the
 * choice tables; the formatters read those and look up name and factor in kUnits. The choices are
 * separate atomics, so a reader during Choose may see some new and some old, and a formatter that
 * needs its unit more than once works on one copy.
 */
#include "core/units.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>

namespace orvane {
namespace {

constexpr int kDay = 24 * 3600;

struct UnitEntry {
  std::string_view Name;
  // Stays 1 for None and the temperatures, which are not converted here.
  double Factor = 1;
};

// In the order of Unit. Stored settings are converted with these rounded factors, so they must not be refined.
constexpr UnitEntry kUnits[] = {
    {""},       {"km", 0.001},   {"nm", 0.00053996}, {"sm", 0.0006214}, {"km/h", 3.6}, {"kt", 1.944}, {"mph", 2.237},
    {"m/s", 1}, {"fpm", 196.85}, {"m", 1},           {"ft", 3.281},     {"K"},         {"°C"},        {"°F"},
};

// By the number that the setting stores.
constexpr Unit kSpeedChoices[] = {Unit::MilesPerHour, Unit::Knots, Unit::KilometresPerHour};
constexpr Unit kDistanceChoices[] = {Unit::StatuteMiles, Unit::NauticalMiles, Unit::Kilometres};
constexpr Unit kAltitudeChoices[] = {Unit::Feet, Unit::Metres};
constexpr Unit kLiftChoices[] = {Unit::Knots, Unit::MetresPerSecond};
constexpr PositionFormat kPositionChoices[] = {PositionFormat::Seconds, PositionFormat::DecimalSeconds,
                                               PositionFormat::DecimalMinutes, PositionFormat::DecimalDegrees};

// A value outside the enum gets the entry of None instead of reading past the table.
const UnitEntry& EntryOf(Unit unit) {
  const auto index = static_cast<std::size_t>(unit);
  return kUnits[index < std::size(kUnits) ? index : 0];
}

// type_identity_t keeps the choices out of type deduction, so that a plain array can be passed as
// the span.
template <class Choice>
void Pick(std::atomic<Choice>& current, std::span<const std::type_identity_t<Choice>> choices, int number) {
  if (number >= 0 && number < std::ssize(choices)) current = choices[number];
}

Unit ShortDistanceUnit(Unit distance_unit) { return distance_unit == Unit::Kilometres ? Unit::Metres : Unit::Feet; }

std::string NumberIn(Unit unit, double metres, int decimals) {
  const std::string number = fmt::format("{:.{}f}", metres * GetUnitFactor(unit), decimals);
  // With no decimals, -0.3 is formatted as "-0".
  return number == "-0" ? "0" : number;
}

std::string LengthIn(Unit unit, double metres, int decimals) {
  return NumberIn(unit, metres, decimals).append(GetUnitName(unit));
}

// An angle's size in whole steps. Rounding before it is split keeps 59.999 minutes from being shown as 60.
std::int64_t CountSteps(double degrees, int steps_per_degree) {
  // Caps even an infinite angle, so that the product, at most 3.6e11 with the 360000 steps used
  // below, fits the result. NaN would pass through, hence its own case.
  constexpr double kLargestAngle = 1e6;
  return std::isnan(degrees) ? 0 : std::llround(std::min(std::abs(degrees), kLargestAngle) * steps_per_degree);
}

std::string FormatAngle(PositionFormat format, double angle, int degree_digits) {
  switch (format) {
    case PositionFormat::Seconds: {
      const DegreesMinutesSeconds split = SplitDegrees(angle);
      return fmt::format("{:0{}}°{:02}'{:02}\"", split.Degrees, degree_digits, split.Minutes, split.Seconds);
    }
    case PositionFormat::DecimalSeconds: {
      constexpr int kPerMinute = 60 * 100, kPerDegree = 60 * kPerMinute;
      // 12.5 degrees are 4500000 hundredths: 12 whole degrees, then 180000 left, which make 30
      // minutes and 0 seconds.
      const std::int64_t hundredths = CountSteps(angle, kPerDegree);
      return fmt::format("{:0{}}°{:02}'{:05.2f}\"", hundredths / kPerDegree, degree_digits,
                         hundredths % kPerDegree / kPerMinute, hundredths % kPerMinute / 100.0);
    }
    case PositionFormat::DecimalMinutes: {
      constexpr int kPerDegree = 60 * 1000;
      const std::int64_t thousandths = CountSteps(angle, kPerDegree);
      return fmt::format("{:0{}}°{:06.3f}'", thousandths / kPerDegree, degree_digits,
                         thousandths % kPerDegree / 1000.0);
    }
    case PositionFormat::DecimalDegrees:
      break;
  }
  // The width counts the point and four decimals: with two degree digits it is 7, and 7.5 becomes
  // "07.5000°".
  return fmt::format("{:0{}.4f}°", std::abs(angle), degree_digits + 5);
}

}  // namespace

std::string_view GetUnitName(Unit unit) { return EntryOf(unit).Name; }

double GetUnitFactor(Unit unit) { return EntryOf(unit).Factor; }

void Units::Choose(const UnitChoice& choice) {
  Pick(speed_, kSpeedChoices, choice.Speed);
  Pick(task_speed_, kSpeedChoices, choice.TaskSpeed);
  Pick(distance_, kDistanceChoices, choice.Distance);
  Pick(altitude_, kAltitudeChoices, choice.Altitude);
  Pick(lift_, kLiftChoices, choice.Lift);
  Pick(position_format_, kPositionChoices, choice.LatLon);
}

Unit Units::GetUnitOfGroup(QuantityKind kind) const {
  switch (kind) {
    case QuantityKind::Distance:
      return distance_;
    case QuantityKind::Altitude:
      return altitude_;
    case QuantityKind::HorizontalSpeed:
    case QuantityKind::WindSpeed:
      return speed_;
    case QuantityKind::VerticalSpeed:
      return lift_;
    case QuantityKind::TaskSpeed:
      return task_speed_;
    case QuantityKind::None:
      break;
  }
  return Unit::None;
}

std::string Units::FormatAltitude(double metres) const { return LengthIn(altitude_, metres, 0); }

std::string Units::FormatAlternateAltitude(double metres) const {
  return LengthIn(altitude_ == Unit::Metres ? Unit::Feet : Unit::Metres, metres, 0);
}

std::string Units::FormatDistance(double metres) const {
  constexpr double kMostFeetShown = 1000;
  const Unit unit = distance_;
  const double value = metres * GetUnitFactor(unit);
  // The decimals go as the value grows: 5 km is "5.00km", 30000 m is "16.2nm", and from 100 on
  // there are none.
  if (value > 1) return LengthIn(unit, metres, value >= 100 ? 0 : value > 10 ? 1 : 2);
  const Unit short_unit = ShortDistanceUnit(unit);
  // Feet stop at 1000, long before a mile is reached: 200 m is "656ft", but 500 m, about 1640 ft,
  // is "0.3nm".
  if (short_unit == Unit::Feet && metres * GetUnitFactor(Unit::Feet) >= kMostFeetShown)
    return LengthIn(unit, metres, 1);
  return LengthIn(short_unit, metres, 0);
}

MapScaleText Units::FormatMapScale(double metres) const {
  const Unit unit = distance_;
  const double value = metres * GetUnitFactor(unit);
  if (value >= 9.999) return {NumberIn(unit, metres, 0), unit};
  // Below this the short unit takes over. In nautical miles 300 m is 0.162 and stays "0.2", while
  // 200 m is 0.108 and becomes 656 ft.
  if (value >= (unit == Unit::Kilometres ? 0.999 : 0.16)) return {NumberIn(unit, metres, 1), unit};
  const Unit short_unit = ShortDistanceUnit(unit);
  return {NumberIn(short_unit, metres, 0), short_unit};
}

std::string Units::FormatLatitude(double degrees) const {
  // FormatAngle drops the sign, so the letter alone carries it; zero counts as north.
  return (degrees < 0 ? "S" : "N") + FormatAngle(position_format_, degrees, 2);
}

std::string Units::FormatLongitude(double degrees) const {
  return (degrees < 0 ? "W" : "E") + FormatAngle(position_format_, degrees, 3);
}

std::string FormatTimeHHMM(int seconds) {
  // The second remainder brings a negative time into the day: -3600 becomes 82800, shown as
  // "23:00". Odd seconds are cut off, not rounded.
  const int minutes = (seconds % kDay + kDay) % kDay / 60;
  return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

std::string FormatDuration(double seconds) {
  // NaN fails the comparison and gets the dashes; the check also keeps the cast within an int.
  return seconds >= 0 && seconds < kDay ? FormatTimeHHMM(static_cast<int>(seconds)) : "--:--";
}

DegreesMinutesSeconds SplitDegrees(double degrees) {
  const std::int64_t seconds = CountSteps(degrees, 3600);
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
          degrees >= 0};
}

}  // namespace orvane
