#include "instruments/nmea/nmea_parser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/geometry.h"
#include "core/run_state.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/trigger.h"
#include "geodata/geoid.h"
#include "instruments/flarm.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/air_data.h"
#include "instruments/nmea/nmea_log.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/line_assembly.h"

namespace orvane {
namespace {

constexpr std::size_t kShortestSentence = 7;
constexpr double kMovingKnots = 2;
constexpr double kSlowestWithTrack = 1;
constexpr int kMostSatellites = 16;
constexpr int kUnknownSatellites = -1;

/// A maker's own sentence goes by its whole name, and any other by what follows the talker.
std::string_view SentenceType(std::string_view name) {
  constexpr std::size_t kNameLength = 6;
  if (name.size() != kNameLength) return {};
  return name.substr(name[1] == 'P' ? 1 : 3);
}

/// From ddmm.mmm and the hemisphere in the next field.
std::optional<double> FindAngle(const NmeaFields& fields, std::size_t index, char negative) {
  const auto number = fields.Find(index);
  if (!number) return std::nullopt;
  const double degrees = std::trunc(*number / 100);
  const double angle = degrees + (*number - degrees * 100) / 60;
  return fields.GetNMEAField(index + 1).starts_with(negative) ? -angle : angle;
}

void TakePosition(const NmeaFields& fields, std::size_t index, SensorData& sensor) {
  const auto latitude = FindAngle(fields, index, 'S');
  const auto longitude = FindAngle(fields, index + 2, 'W');
  if (!latitude || !longitude) return;
  // A receiver without a fix may report 0, 0.
  const GeoPoint position{*latitude, *longitude};
  if (position.IsValid() && position != GeoPoint{}) sensor.FixPosition = position;
}

}  // namespace

NmeaParser::NmeaParser(const InstrumentServices& services, const Geoid& geoid, Flarm& flarm, NmeaLog& log)
    : services_(services), geoid_(geoid), flarm_(flarm), log_(log) {}

bool NmeaParser::ParsePortSentence(int port, std::string_view line, SensorData& sensor) {
  if (port < 0 || port >= static_cast<int>(ports_.size())) return false;
  if (line.size() < kShortestSentence || line.size() > LineAssembly::kLongestLine) return false;
  if (!line.starts_with('$') || !IsNMEAChecksumValid(line)) return false;
  log_.WriteNMEALog(line);
  return ParseSentence(port, NmeaFields(line), sensor);
}

void NmeaParser::SelectActiveGPS() {
  // A receiver that falls silent keeps the status of its last sentence. It must not hold the other one off, whose
  // fix, or loss of it, is then the news.
  const auto rank = [](NmeaPortParser& gps) { return std::exchange(gps.Heard, false) ? 1 + gps.FixValid : 0; };
  auto& [first, second] = ports_;
  const int first_rank = rank(first);
  second.ActiveGps = rank(second) > first_rank;
  first.ActiveGps = !second.ActiveGps;
}

void NmeaParser::Reset() {
  ports_ = {};
  fix_clock_ = {};
  services_.Wake.NewFixAvailable.Raise();
  services_.Wake.VarioUpdated.Raise();
}

bool NmeaParser::ParseSentence(int port, const NmeaFields& fields, SensorData& sensor) {
  const std::string_view type = SentenceType(fields.Name());
  if (type == "RMC") return ParseRMC(port, fields, sensor);
  if (type == "GGA") return ParseGGA(port, fields, sensor);
  if (type == "RMZ") return ParseRMZ(port, fields, sensor);

  if (type == "PFLAU") {
    flarm_.ParsePFLAU(fields, sensor);
  } else if (type == "PFLAA") {
    flarm_.ParsePFLAA(fields, sensor);
  } else {
    ParseAirData(type, fields, services_, sensor);
  }
  return false;
}

bool NmeaParser::ParseRMC(int port, const NmeaFields& fields, SensorData& sensor) {
  enum Field { kTime, kStatus, kPosition, kKnots = 6, kTrack, kDate };
  NmeaPortParser& gps = ports_[port];
  gps.FixValid = fields.GetNMEAField(kStatus).starts_with('A');
  gps.Heard = true;
  services_.Run.GpsDataReceived = true;
  if (!gps.ActiveGps) return true;

  const double knots = fields.Number(kKnots);
  sensor.IsMoving = knots > kMovingKnots;
  if (services_.Run.IsReplayRunning) {
    if (!sensor.IsMoving) return true;
    if (StopReplay) StopReplay();
  }

  sensor.NoFix = !gps.FixValid;
  services_.Wake.NewFixAvailable.Raise();
  const auto date = ConvertNMEADate(fields.Number(kDate));
  if (!TakeTime(fields.Find(kTime), date, sensor)) return false;

  TakePosition(fields, kPosition, sensor);
  sensor.GroundSpeed = knots * kNmeaKnot;
  if (const auto track = fields.Find(kTrack); track && sensor.GroundSpeed > kSlowestWithTrack) {
    sensor.GroundTrack = *track;
  }
  if (gps.FixValid && date && fields.Find(kTime)) SetSystemClockOnce(sensor);
  if (gps.RmzAltitude) sensor.BarometricAltitude = gps.RmzAltitude;
  if (!gps.GgaSeen) sensor.SatelliteCount = gps.FixValid ? kUnknownSatellites : 0;
  return true;
}

bool NmeaParser::ParseGGA(int port, const NmeaFields& fields, SensorData& sensor) {
  enum Field { kTime, kPosition, kSatellites = 6, kAltitude = 8, kGeoidSeparation = 10 };
  if (services_.Run.IsReplayRunning) return true;

  NmeaPortParser& gps = ports_[port];
  gps.GgaSeen = true;
  gps.Heard = true;
  const int satellites = std::clamp(TruncateToInt(fields.Number(kSatellites)), 0, kMostSatellites);
  if (satellites == 0) gps.FixValid = false;
  if (!gps.ActiveGps) return true;

  sensor.SatelliteCount = satellites;
  if (!TakeTime(fields.Find(kTime), std::nullopt, sensor)) return false;

  TakePosition(fields, kPosition, sensor);
  if (gps.RmzAltitude) sensor.BarometricAltitude = gps.RmzAltitude;
  if (const auto altitude = fields.FindAltitude(kAltitude)) {
    // A receiver that does not know the geoid gives its height above the ellipsoid.
    const bool above_ellipsoid = fields.GetNMEAField(kGeoidSeparation).empty();
    sensor.GpsAltitude = *altitude - (above_ellipsoid ? geoid_.LookupGeoidSeparation(sensor.FixPosition) : 0);
  }
  return true;
}

bool NmeaParser::ParseGLL(int port, const NmeaFields& fields, SensorData& sensor) {
  enum Field { kPosition, kTime = 4, kStatus };
  NmeaPortParser& gps = ports_[port];
  gps.FixValid = fields.GetNMEAField(kStatus).starts_with('A');
  gps.Heard = true;
  if (!gps.ActiveGps || services_.Run.IsReplayRunning) return true;

  sensor.NoFix = !gps.FixValid;
  if (!TakeTime(fields.Find(kTime), std::nullopt, sensor)) return false;
  TakePosition(fields, kPosition, sensor);
  return true;
}

bool NmeaParser::ParseRMZ(int port, const NmeaFields& fields, SensorData& sensor) {
  if (const auto altitude = fields.FindAltitude(0)) {
    ports_[port].RmzAltitude = altitude;
    if (!AnyBaroDevice) sensor.BarometricAltitude = altitude;
  }
  return false;
}

bool NmeaParser::TakeTime(std::optional<double> hhmmss, std::optional<DateTime> date, SensorData& sensor) {
  // A receiver that has lost its fix may leave the time out. That must not look like a clock going back to 00:00.
  if (!hhmmss) return true;
  const auto time_of_day = ConvertNMEATime(*hhmmss);
  return time_of_day && fix_clock_.AcceptFixTime(*time_of_day, date, sensor);
}

void NmeaParser::SetSystemClockOnce(const SensorData& sensor) {
  if (system_clock_set_ || !services_.Config.SetSystemTimeFromGPS) return;
  system_clock_set_ = true;
  services_.Time.SetUtc(
      {sensor.UtcYear, sensor.UtcMonth, sensor.UtcDay, sensor.UtcHour, sensor.UtcMinute, sensor.UtcSecond});
}

}  // namespace orvane
