#include "instruments/nmea/nmea_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "core/geometry.h"
#include "core/run_state.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/text.h"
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

constexpr double kLatitudeLimit = 90;
constexpr double kLongitudeLimit = 180;
constexpr double kMinutesPerDegree = 60;
constexpr double kDay = 86400;
// Receivers that send GGA alone send it at least this often; over a longer gap the speed would be a guess.
constexpr double kLongestGgaStep = 30;

/// From [d]ddmm.mmm and the hemisphere letter in the next field. Nothing when the field is out of its range: a
/// receiver's garbage must not become a fix far away.
std::optional<double> FindAngle(const NmeaFields& fields, std::size_t index, std::string_view hemispheres,
                                double limit) {
  const auto number = fields.Find(index);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  const double degrees = std::trunc(std::abs(*number) / 100);
  const double minutes = std::abs(*number) - degrees * 100;
  const double angle = degrees + minutes / kMinutesPerDegree;
  if (minutes >= kMinutesPerDegree || angle > limit) return std::nullopt;

  const std::string_view hemisphere = Trim(fields.GetNMEAField(index + 1));
  if (hemisphere.empty()) return *number < 0 ? -angle : angle;
  // The letter gives the sign, so a sign of its own makes the field ambiguous.
  if (*number < 0 || hemisphere.size() != 1) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(hemisphere[0])));
  if (letter == hemispheres[0]) return angle;
  if (letter == hemispheres[1]) return -angle;
  return std::nullopt;
}

/// Nothing when either half is missing or out of range. A receiver without a fix may report 0, 0.
std::optional<GeoPoint> FindPosition(const NmeaFields& fields, std::size_t index) {
  const auto latitude = FindAngle(fields, index, "NS", kLatitudeLimit);
  const auto longitude = FindAngle(fields, index + 2, "EW", kLongitudeLimit);
  if (!latitude || !longitude) return std::nullopt;
  const GeoPoint position{*latitude, *longitude};
  if (position == GeoPoint{}) return std::nullopt;
  return position;
}

void TakePosition(const NmeaFields& fields, std::size_t index, SensorData& sensor) {
  if (const auto position = FindPosition(fields, index)) sensor.FixPosition = *position;
}

std::optional<double> FindTimeOfDay(const NmeaFields& fields, std::size_t index) {
  const auto hhmmss = fields.Find(index);
  return hhmmss ? ConvertNMEATime(*hhmmss) : std::nullopt;
}

}  // namespace

NmeaParser::NmeaParser(const InstrumentServices& services, const Geoid& geoid, Flarm& flarm, NmeaLog& log)
    : services_(services), geoid_(geoid), flarm_(flarm), log_(log) {}

bool NmeaParser::ParsePortSentence(int port, std::string_view line, SensorData& sensor) {
  if (port < 0 || port >= static_cast<int>(ports_.size())) return false;
  const std::size_t sentence_size = line.find_last_not_of("\r\n") + 1;
  if (sentence_size < kShortestSentence || sentence_size > LineAssembly::kLongestSentence) return false;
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
  gps.GgasSinceRmc = 0;
  services_.Run.GpsDataReceived = true;
  if (!gps.ActiveGps) return true;

  const double knots = fields.Number(kKnots);
  sensor.IsMoving = knots > kMovingKnots;
  if (services_.Run.IsReplayRunning) {
    if (!sensor.IsMoving) return true;
    if (StopReplay) StopReplay(sensor);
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
  enum Field { kTime, kPosition, kQuality = 5, kSatellites, kAltitude = 8, kGeoidSeparation = 10 };
  NmeaPortParser& gps = ports_[port];
  gps.GgasSinceRmc = std::min(gps.GgasSinceRmc + 1, 2);
  // Then the GGA alone says whether there is a fix, and how fast the aircraft moves.
  const bool without_rmc = gps.GgasSinceRmc > 1;
  const int satellites = std::clamp(TruncateToInt(fields.Number(kSatellites)), 0, kMostSatellites);
  const bool has_fix = satellites > 0 && fields.Number(kQuality) >= 1;
  const auto position = has_fix ? FindPosition(fields, kPosition) : std::nullopt;
  const auto motion = FollowGga(gps, position, FindTimeOfDay(fields, kTime));
  if (services_.Run.IsReplayRunning) {
    if (!without_rmc || !motion || motion->Speed <= kMovingKnots * kNmeaKnot) return true;
    if (StopReplay) StopReplay(sensor);
  }

  gps.GgaSeen = true;
  gps.Heard = true;
  if (!has_fix) gps.FixValid = false;
  if (without_rmc) gps.FixValid = position.has_value();
  if (!gps.ActiveGps) return true;

  sensor.SatelliteCount = satellites;
  if (without_rmc) {
    sensor.NoFix = !gps.FixValid;
    services_.Wake.NewFixAvailable.Raise();
  }
  if (!TakeTime(fields.Find(kTime), std::nullopt, sensor)) return false;

  if (position) sensor.FixPosition = *position;
  if (without_rmc) {
    sensor.GroundSpeed = motion ? motion->Speed : 0;
    sensor.IsMoving = sensor.GroundSpeed > kMovingKnots * kNmeaKnot;
    if (motion && motion->Speed > kSlowestWithTrack) sensor.GroundTrack = motion->Track;
  }
  if (gps.RmzAltitude) sensor.BarometricAltitude = gps.RmzAltitude;
  if (const auto altitude = fields.FindAltitude(kAltitude); altitude && has_fix) {
    // A receiver that does not know the geoid gives its height above the ellipsoid.
    const bool above_ellipsoid = fields.GetNMEAField(kGeoidSeparation).empty();
    sensor.GpsAltitude = *altitude - (above_ellipsoid ? geoid_.LookupGeoidSeparation(sensor.FixPosition) : 0);
  }
  return true;
}

std::optional<NmeaParser::GroundMotion> NmeaParser::FollowGga(NmeaPortParser& gps, std::optional<GeoPoint> position,
                                                              std::optional<double> time_of_day) {
  const auto last = std::exchange(gps.LastGgaFix, std::nullopt);
  if (!position || !time_of_day) return std::nullopt;
  gps.LastGgaFix = GgaFix{*position, *time_of_day};
  if (!last) return std::nullopt;

  const double step = std::fmod(*time_of_day - last->TimeOfDay + kDay, kDay);
  if (step == 0) {
    // The same fix again.
    gps.LastGgaFix = last;
    return last->Motion;
  }
  if (step > kLongestGgaStep) return std::nullopt;
  const auto [distance, bearing] = ComputeDistanceBearing(last->Position, *position);
  gps.LastGgaFix->Motion = GroundMotion{distance / step, bearing};
  return gps.LastGgaFix->Motion;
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
