#include "support/scripted_flight.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kLaunchSpeed = 30;
constexpr double kLaunchClimb = 3;
constexpr double kKnot = 1852.0 / 3600;

std::string Sentence(const std::string& body) {
  unsigned checksum = 0;
  for (const char character : body) checksum ^= static_cast<unsigned char>(character);
  return fmt::format("${}*{:02X}\r\n", body, checksum);
}

std::string Angle(double degrees, int degree_digits, char positive, char negative) {
  constexpr long kUnitsPerMinute = 100'000;
  const long units = std::lround(std::abs(degrees) * 60 * kUnitsPerMinute);
  const long minutes = units / kUnitsPerMinute;
  return fmt::format("{:0{}}{:02}.{:05},{}", minutes / 60, degree_digits, minutes % 60, units % kUnitsPerMinute,
                     degrees < 0 ? negative : positive);
}

}  // namespace

ScriptedFlight::ScriptedFlight(GeoPoint position, double altitude, double time)
    : position_(position), ground_altitude_(altitude), altitude_(altitude), time_(time) {}

ScriptedFlight& ScriptedFlight::Wind(double speed, double from_bearing) {
  wind_speed_ = speed;
  wind_bearing_ = from_bearing;
  return *this;
}

ScriptedFlight& ScriptedFlight::WithAirData() {
  air_data_ = true;
  return *this;
}

ScriptedFlight& ScriptedFlight::Stand(int seconds) {
  for (int second = 0; second < seconds; ++second) AddFix(heading_, 0, 0, 0);
  return *this;
}

ScriptedFlight& ScriptedFlight::TakeOff(double heading, double altitude) {
  const int seconds = std::max(15, RoundToInt((altitude - altitude_) / kLaunchClimb));
  return Straight(seconds, heading, kLaunchSpeed, (altitude - altitude_) / seconds);
}

ScriptedFlight& ScriptedFlight::Straight(int seconds, double heading, double airspeed, double climb) {
  heading_ = heading;
  for (int second = 0; second < seconds; ++second) FlyOneSecond(airspeed, climb);
  return *this;
}

ScriptedFlight& ScriptedFlight::FlyTo(GeoPoint target, double airspeed, double climb) {
  while (true) {
    const DistanceBearing leg = ComputeDistanceBearing(position_, target);
    const double wind_angle = ToRadians(wind_bearing_ - leg.Bearing);
    const double crab = std::asin(wind_speed_ * std::sin(wind_angle) / airspeed);
    const double ground_speed = airspeed * std::cos(crab) - wind_speed_ * std::cos(wind_angle);
    if (!(ground_speed > 0) || leg.Distance <= ground_speed / 2) return *this;
    heading_ = leg.Bearing + ToDegrees(crab);
    FlyOneSecond(airspeed, climb);
  }
}

ScriptedFlight& ScriptedFlight::Circle(int seconds, double airspeed, double climb, double turn_rate) {
  for (int second = 0; second < seconds; ++second) {
    heading_ += turn_rate;
    FlyOneSecond(airspeed, climb);
  }
  return *this;
}

ScriptedFlight& ScriptedFlight::Land() {
  const int seconds = std::max(1, RoundToInt((altitude_ - ground_altitude_) / kLaunchClimb));
  return Straight(seconds, heading_, kLaunchSpeed, (ground_altitude_ - altitude_) / seconds).Stand(65);
}

std::vector<SensorData> ScriptedFlight::TakeNewFixes() {
  std::vector<SensorData> fresh(fixes_.begin() + static_cast<std::ptrdiff_t>(taken_), fixes_.end());
  taken_ = fixes_.size();
  return fresh;
}

void ScriptedFlight::FlyOneSecond(double airspeed, double climb) {
  const double east = airspeed * std::sin(ToRadians(heading_)) - wind_speed_ * std::sin(ToRadians(wind_bearing_));
  const double north = airspeed * std::cos(ToRadians(heading_)) - wind_speed_ * std::cos(ToRadians(wind_bearing_));
  const double track = ToDegrees(std::atan2(east, north));
  const double ground_speed = std::hypot(east, north);
  position_ = ProjectPositionOnSphere(position_, track, ground_speed);
  altitude_ += climb;
  AddFix(track, ground_speed, airspeed, climb);
}

void ScriptedFlight::AddFix(double track, double ground_speed, double airspeed, double climb) {
  SensorData& fix = fixes_.emplace_back();
  SetFixTime(fix, ++time_, 2024, 6, 21);
  fix.FixPosition = position_;
  fix.GpsAltitude = altitude_;
  fix.GroundTrack = WrapAngle360(track);
  fix.GroundSpeed = ground_speed;
  fix.IsMoving = ground_speed > 2 * kKnot;
  fix.SatelliteCount = 8;
  if (!air_data_) return;
  fix.HasAirspeed = true;
  fix.AirspeedIndicated = fix.AirspeedTrue = airspeed;
  fix.BarometricAltitude = altitude_;
  fix.VarioRate = climb;
}

void SetFixTime(SensorData& fix, double time, int year, int month, int day) {
  namespace chrono = std::chrono;
  const int seconds = static_cast<int>(time);
  const chrono::year_month_day date =
      chrono::sys_days(chrono::year(year) / month / day) + chrono::days(seconds / 86400);
  fix.FixTime = time;
  fix.UtcHour = seconds / 3600 % 24;
  fix.UtcMinute = seconds / 60 % 60;
  fix.UtcSecond = seconds % 60;
  fix.UtcYear = static_cast<int>(date.year());
  fix.UtcMonth = static_cast<int>(static_cast<unsigned>(date.month()));
  fix.UtcDay = static_cast<int>(static_cast<unsigned>(date.day()));
}

std::string ToNmea(const SensorData& fix) {
  const std::string time = fmt::format("{:02}{:02}{:02}", fix.UtcHour, fix.UtcMinute, fix.UtcSecond);
  const std::string position =
      Angle(fix.FixPosition.Latitude, 2, 'N', 'S') + "," + Angle(fix.FixPosition.Longitude, 3, 'E', 'W');
  return Sentence(fmt::format("GPGGA,{},{},{},{:02},1.0,{:.1f},M,47.0,M,,", time, position, fix.NoFix ? 0 : 1,
                              fix.SatelliteCount, fix.GpsAltitude)) +
         Sentence(fmt::format("GPRMC,{},{},{},{:.2f},{:.1f},{:02}{:02}{:02},,", time, fix.NoFix ? 'V' : 'A', position,
                              fix.GroundSpeed / kKnot, fix.GroundTrack, fix.UtcDay, fix.UtcMonth, fix.UtcYear % 100));
}

}  // namespace orvane
