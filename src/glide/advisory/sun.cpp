#include "glide/advisory/sun.h"

#include <algorithm>
#include <cmath>

#include "core/sensor_data.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kDegreesPerHour = 15;
// How far the sun's centre is below the horizon when its rim vanishes: its radius and the refraction.
constexpr double kSunsetDepression = 0.8317;
// Nearer than this to the midnight sun, the afternoon is taken to last twelve hours.
constexpr double kNeverSets = 0.99999;

struct SunPosition {
  double Declination;     // radians
  double EquationOfTime;  // hours by which the sun is ahead of the clock
};

/// Since noon on 1 January 2000.
double DaysSinceEpoch(const SensorData& sensor) {
  const int year = sensor.UtcYear;
  const int month = sensor.UtcMonth;
  const int day_number = sensor.UtcDay + 275 * month / 9 + 367 * year - 7 * (year + (month + 9) / 12) / 4;
  const int hour = TruncateToInt(sensor.FixTime) / 3600 % 24;
  return day_number - 730531.5 + hour / 24.0;
}

SunPosition LocateSun(double days) {
  const double mean_longitude = 280.461 + 0.9856474 * days;
  const double mean_anomaly = ToRadians(357.528 + 0.9856003 * days);
  const double longitude =
      ToRadians(mean_longitude + 1.915 * std::sin(mean_anomaly) + 0.02 * std::sin(2 * mean_anomaly));
  const double obliquity = ToRadians(23.439 - 0.0000004 * days);
  const double right_ascension = ToDegrees(std::atan2(std::sin(longitude) * std::cos(obliquity), std::cos(longitude)));
  return {std::asin(std::sin(obliquity) * std::sin(longitude)),
          WrapAngle180(mean_longitude - right_ascension) / kDegreesPerHour};
}

}  // namespace

double ComputeSunTimes(GeoPoint position, const SensorData& sensor, int utc_offset) {
  const SunPosition sun = LocateSun(DaysSinceEpoch(sensor));
  const double depression = ToRadians(position.Latitude >= 0 ? kSunsetDepression : -kSunsetDepression);
  const double tilt = std::tan(ToRadians(position.Latitude)) * std::tan(sun.Declination + depression);
  const double hour_angle = 90 + ToDegrees(std::asin(tilt > kNeverSets ? 1.0 : std::max(tilt, -1.0)));

  const double noon = 12 - sun.EquationOfTime - position.Longitude / kDegreesPerHour + utc_offset / 3600.0;
  return WrapAngle360(noon * kDegreesPerHour + hour_angle) / kDegreesPerHour;
}

}  // namespace orvane
