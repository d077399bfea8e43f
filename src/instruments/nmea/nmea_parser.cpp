#include "instruments/nmea/nmea_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "core/run_state.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "core/trigger.h"
#include "instruments/flarm.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/air_data.h"
#include "instruments/nmea/nmea_log.h"
#include "instruments/nmea/sentence.h"
#include "instruments/ports/line_assembly.h"
#include "util/geometry.h"
#include "util/text.h"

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
constexpr double kFullCircle = 360;
constexpr double kLongitudeLimit = 180;
constexpr double kMinutesPerDegree = 60;
constexpr double kDay = 86400;
// Receivers that send GGA alone send it at least this often; over a longer gap the speed would be a guess.
constexpr double kLongestGgaStep = 30;
// A sentence further behind the newest is no late one, but a receiver whose clock has started again.
constexpr double kLatestSentence = 3;

/// From [d]ddmm.mmm and the hemisphere letter in the next field. Nothing when the field is out of its range: a
/// receiver's garbage must not become a fix far away.
std::optional<double> FindAngle(const NmeaFields& fields, std::size_t index, std::string_view hemispheres,
                                double limit) {
  const auto number = fields.Find(index);
  if (!number) return std::nullopt;
  const double degrees = std::trunc(std::abs(*number) / 100);
  const double minutes = std::abs(*number) - degrees * 100;
  const double angle = degrees + minutes / kMinutesPerDegree;
  if (minutes >= kMinutesPerDegree || angle > limit) return std::nullopt;

  const std::string_view hemisphere = fields.GetNMEAField(index + 1);
  if (hemisphere.empty()) return *number < 0 ? -angle : angle;
  // The letter gives the sign, so a sign of its own makes the field ambiguous.
  if (*number < 0 || hemisphere.size() != 1) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(hemisphere[0])));
  if (letter == hemispheres[0]) return angle;
  if (letter == hemispheres[1]) return -angle;
  return std::nullopt;
}

/// The four fields of a position, as far as they can be believed.
struct PositionFields {
  std::optional<GeoPoint> Position;
  /// Something stands in the fields, but it is no position on the globe.
  bool Refused = false;
};

/// Nothing when the fields are empty or out of range. A receiver without a fix may report 0, 0.
PositionFields FindPosition(const NmeaFields& fields, std::size_t index) {
  const auto latitude = FindAngle(fields, index, "NS", kLatitudeLimit);
  const auto longitude = FindAngle(fields, index + 2, "EW", kLongitudeLimit);
  if (latitude && longitude) {
    const GeoPoint position{*latitude, *longitude};
    if (position == GeoPoint{}) return {};
    return {position};
  }
  bool empty = true;
  for (std::size_t field = index; field < index + 4; ++field) empty = empty && fields.GetNMEAField(field).empty();
  return {std::nullopt, !empty};
}

/// A field that is empty is absent; one that holds no time of day makes the sentence unusable.
struct TimeField {
  std::optional<double> TimeOfDay;
  bool Refused = false;
};

TimeField FindTimeOfDay(const NmeaFields& fields, std::size_t index) {
  if (fields.GetNMEAField(index).empty()) return {};
  const auto hhmmss = fields.FindUnsigned(index);
  const auto time_of_day = hhmmss ? ConvertNMEATime(*hhmmss) : std::nullopt;
  return {time_of_day, !time_of_day};
}

/// The fields of a fix, which a sentence sets together.
void CopyGpsFix(const SensorData& from, SensorData& to) {
  to.FixPosition = from.FixPosition;
  to.GpsAltitude = from.GpsAltitude;
  to.GroundTrack = from.GroundTrack;
  to.GroundSpeed = from.GroundSpeed;
  to.NoFix = from.NoFix;
  to.IsMoving = from.IsMoving;
  to.SatelliteCount = from.SatelliteCount;
  to.FixTime = from.FixTime;
  to.UtcHour = from.UtcHour;
  to.UtcMinute = from.UtcMinute;
  to.UtcSecond = from.UtcSecond;
  to.UtcDay = from.UtcDay;
  to.UtcMonth = from.UtcMonth;
  to.UtcYear = from.UtcYear;
}

}  // namespace

NmeaParser::NmeaParser(const InstrumentServices& services, Flarm& flarm, NmeaLog& log)
    : services_(services), flarm_(flarm), log_(log) {}

bool NmeaParser::ParsePortSentence(int port, std::string_view line, FlightData::Access& flight) {
  if (port < 0 || port >= static_cast<int>(ports_.size())) return false;
  const std::size_t sentence_size = line.find_last_not_of("\r\n") + 1;
  if (sentence_size < kShortestSentence || sentence_size > LineAssembly::kLongestSentence) return false;
  if (!line.starts_with('$') || !IsNMEAChecksumValid(line)) return false;
  log_.WriteNMEALog(line);
  return ParseSentence(port, NmeaFields(line), flight);
}

void NmeaParser::SelectActiveGPS(const FlightData::Access& /*flight*/) {
  // A receiver that falls silent keeps the status of its last sentence. It must not hold the other one off, whose
  // fix, or loss of it, is then the news.
  const auto rank = [](NmeaPortParser& gps) { return std::exchange(gps.Heard, false) ? 1 + gps.FixValid : 0; };
  auto& [first, second] = ports_;
  const int first_rank = rank(first);
  second.ActiveGps = rank(second) > first_rank;
  first.ActiveGps = !second.ActiveGps;
  // What a port had gathered while it was active is no longer news when it comes back.
  for (NmeaPortParser& gps : ports_) {
    if (!gps.ActiveGps) gps.Pending.reset();
  }
}

void NmeaParser::Reset() {
  ports_ = {};
  fix_clock_ = {};
  services_.Wake.NewFixAvailable.Raise();
  services_.Wake.VarioUpdated.Raise();
}

bool NmeaParser::ParseSentence(int port, const NmeaFields& fields, FlightData::Access& flight) {
  const std::string_view type = SentenceType(fields.Name());
  if (type == "RMC") return ParseRMC(port, fields, flight);
  if (type == "GGA") return ParseGGA(port, fields, flight);
  if (type == "RMZ") return ParseRMZ(port, fields, flight);

  if (type == "PFLAU") {
    flarm_.ParsePFLAU(fields, flight);
  } else if (type == "PFLAA") {
    flarm_.ParsePFLAA(fields, flight);
  } else {
    ParseAirData(type, fields, services_, flight);
  }
  return false;
}

bool NmeaParser::ParseRMC(int port, const NmeaFields& fields, FlightData::Access& flight) {
  enum Field { kTime, kStatus, kPosition, kKnots = 6, kTrack, kDate };
  NmeaPortParser& gps = ports_[port];
  const TimeField time = FindTimeOfDay(fields, kTime);
  if (ArrivesLate(gps, time.TimeOfDay)) {
    // Too late for its fix, it still shows that the receiver sends RMC.
    gps.GgasSinceRmc = 0;
    return false;
  }
  const auto [position, position_refused] = FindPosition(fields, kPosition);
  gps.FixValid = fields.GetNMEAField(kStatus).starts_with('A') && !position_refused;
  gps.Heard = true;
  gps.GgasSinceRmc = 0;
  services_.Run.GpsDataReceived = true;
  if (!gps.ActiveGps) return true;

  // An empty field is a receiver that does not know its speed; one that holds no speed is garbage.
  const auto knots = fields.GetNMEAField(kKnots).empty() ? 0 : fields.FindUnsigned(kKnots);
  const bool speed_known = knots.has_value();
  const bool moving = speed_known && *knots > kMovingKnots;
  if (services_.Run.IsReplayRunning) {
    flight.Sensor().IsMoving = moving;
    if (!moving) return true;
    if (StopReplay) StopReplay(flight);
  }

  if (time.Refused) return false;
  SensorData& fix = JoinEpoch(gps, Sentence::Rmc, time.TimeOfDay, flight);
  fix.IsMoving = moving;
  fix.NoFix = !gps.FixValid;
  const auto date = ConvertNMEADate(fields.FindUnsigned(kDate).value_or(0));
  if (!TakeTime(time.TimeOfDay, date, fix)) {
    gps.Pending.reset();
    return false;
  }

  if (position) fix.FixPosition = *position;
  if (speed_known) fix.GroundSpeed = *knots * kNmeaKnot;
  const auto track = fields.FindUnsigned(kTrack);
  if (track && *track <= kFullCircle && fix.GroundSpeed > kSlowestWithTrack) fix.GroundTrack = *track;
  if (gps.FixValid && date && time.TimeOfDay) SetSystemClockOnce(fix);
  if (gps.RmzAltitude) flight.Sensor().BarometricAltitude = gps.RmzAltitude;
  if (!gps.GgaSeen) fix.SatelliteCount = gps.FixValid ? kUnknownSatellites : 0;

  gps.Pending->HasRmc = true;
  gps.Pending->IsFix = true;
  gps.Pending->PositionRefused = gps.Pending->PositionRefused || position_refused;
  PublishIfWhole(gps, flight);
  return true;
}

bool NmeaParser::ParseGGA(int port, const NmeaFields& fields, FlightData::Access& flight) {
  enum Field { kTime, kPosition, kQuality = 5, kSatellites, kAltitude = 8 };
  constexpr double kBestQuality = 8;
  NmeaPortParser& gps = ports_[port];
  const TimeField time = FindTimeOfDay(fields, kTime);
  // Neither a sign that the receiver sends no RMC, nor a step to measure the speed by.
  if (ArrivesLate(gps, time.TimeOfDay)) return false;
  gps.GgasSinceRmc = std::min(gps.GgasSinceRmc + 1, 2);
  // Then the GGA alone says whether there is a fix, and how fast the aircraft moves.
  const bool without_rmc = gps.GgasSinceRmc > 1;
  // Some receivers send no count, or always 00: it is the quality that says whether there is a fix.
  const auto quality = fields.FindUnsigned(kQuality);
  const bool claims_fix = quality && *quality >= 1 && *quality <= kBestQuality;
  const auto count = fields.FindUnsigned(kSatellites);
  const int satellites =
      count && *count >= 1 ? std::min(TruncateToInt(*count), kMostSatellites) : (claims_fix ? kUnknownSatellites : 0);
  const auto [found, position_refused] = claims_fix ? FindPosition(fields, kPosition) : PositionFields{};
  const bool has_fix = claims_fix && !position_refused;
  const std::optional<GeoPoint> position = has_fix ? found : std::nullopt;
  const auto motion = FollowGga(gps, position, time.TimeOfDay);
  if (services_.Run.IsReplayRunning) {
    if (!without_rmc || !motion || motion->Speed <= kMovingKnots * kNmeaKnot) return true;
    if (StopReplay) StopReplay(flight);
  }

  gps.GgaSeen = true;
  gps.Heard = true;
  if (!has_fix) gps.FixValid = false;
  if (without_rmc) gps.FixValid = position.has_value();
  if (time.Refused) return false;
  if (!gps.ActiveGps) return true;

  SensorData& fix = JoinEpoch(gps, Sentence::Gga, time.TimeOfDay, flight);
  fix.SatelliteCount = satellites;
  if (without_rmc) fix.NoFix = !gps.FixValid;
  if (!TakeTime(time.TimeOfDay, std::nullopt, fix)) {
    gps.Pending.reset();
    return false;
  }

  if (position) fix.FixPosition = *position;
  if (without_rmc) {
    fix.GroundSpeed = motion ? motion->Speed : 0;
    fix.IsMoving = fix.GroundSpeed > kMovingKnots * kNmeaKnot;
    if (motion && motion->Speed > kSlowestWithTrack) fix.GroundTrack = motion->Track;
  }
  if (gps.RmzAltitude) flight.Sensor().BarometricAltitude = gps.RmzAltitude;
  // Above mean sea level, whether or not the receiver also says how far the geoid lies above the ellipsoid.
  if (const auto altitude = fields.FindAltitude(kAltitude); altitude && has_fix) fix.GpsAltitude = *altitude;

  gps.Pending->HasGga = true;
  gps.Pending->IsFix = gps.Pending->IsFix || without_rmc;
  gps.Pending->PositionRefused = gps.Pending->PositionRefused || position_refused;
  PublishIfWhole(gps, flight);
  return true;
}

SensorData& NmeaParser::JoinEpoch(NmeaPortParser& gps, Sentence sentence, std::optional<double> time_of_day,
                                  FlightData::Access& flight) {
  // The receiver has gone on to its next fix without sending all of this one.
  if (gps.Pending && (gps.Pending->TimeOfDay != time_of_day ||
                      (sentence == Sentence::Rmc ? gps.Pending->HasRmc : gps.Pending->HasGga))) {
    Publish(gps, flight);
  }
  if (!gps.Pending) {
    gps.Pending = Epoch{time_of_day};
    CopyGpsFix(flight.Sensor(), gps.Fix);
  }
  return gps.Fix;
}

bool NmeaParser::ArrivesLate(NmeaPortParser& gps, std::optional<double> time_of_day) {
  if (!time_of_day) return false;
  if (gps.NewestTimeOfDay) {
    const double behind = std::fmod(*gps.NewestTimeOfDay - *time_of_day + kDay, kDay);
    if (behind > 0 && behind <= kLatestSentence) return true;
  }
  gps.NewestTimeOfDay = time_of_day;
  return false;
}

void NmeaParser::PublishIfWhole(NmeaPortParser& gps, FlightData::Access& flight) {
  const Epoch& epoch = *gps.Pending;
  // Until its first fix has gone, a receiver that sends RMC may still send GGA after it.
  const bool awaits_gga = gps.GgaSeen || !gps.HasPublished;
  if (epoch.HasRmc ? epoch.HasGga || !awaits_gga : epoch.IsFix) Publish(gps, flight);
}

void NmeaParser::Publish(NmeaPortParser& gps, FlightData::Access& flight) {
  const Epoch epoch = *std::exchange(gps.Pending, std::nullopt);
  if (epoch.PositionRefused) gps.Fix.NoFix = true;
  CopyGpsFix(gps.Fix, flight.Sensor());
  if (!epoch.IsFix) return;
  gps.HasPublished = true;
  services_.Wake.NewFixAvailable.Raise();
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

bool NmeaParser::ParseGLL(int port, const NmeaFields& fields, FlightData::Access& flight) {
  enum Field { kPosition, kTime = 4, kStatus };
  NmeaPortParser& gps = ports_[port];
  const auto [position, position_refused] = FindPosition(fields, kPosition);
  gps.FixValid = fields.GetNMEAField(kStatus).starts_with('A') && !position_refused;
  gps.Heard = true;
  if (!gps.ActiveGps || services_.Run.IsReplayRunning) return true;

  SensorData& sensor = flight.Sensor();
  sensor.NoFix = !gps.FixValid;
  const TimeField time = FindTimeOfDay(fields, kTime);
  if (time.Refused || !TakeTime(time.TimeOfDay, std::nullopt, sensor)) return false;
  if (position) sensor.FixPosition = *position;
  return true;
}

bool NmeaParser::ParseRMZ(int port, const NmeaFields& fields, FlightData::Access& flight) {
  if (const auto altitude = fields.FindAltitude(0)) {
    ports_[port].RmzAltitude = altitude;
    if (!AnyBaroDevice) flight.Sensor().BarometricAltitude = altitude;
  }
  return false;
}

bool NmeaParser::TakeTime(std::optional<double> time_of_day, std::optional<DateTime> date, SensorData& sensor) {
  // A receiver that has lost its fix may leave the time out. That must not look like a clock going back to 00:00.
  return !time_of_day || fix_clock_.AcceptFixTime(*time_of_day, date, sensor);
}

void NmeaParser::SetSystemClockOnce(const SensorData& sensor) {
  if (system_clock_set_ || !services_.Config.SetSystemTimeFromGPS) return;
  system_clock_set_ = true;
  services_.Time.SetUtc(
      {sensor.UtcYear, sensor.UtcMonth, sensor.UtcDay, sensor.UtcHour, sensor.UtcMinute, sensor.UtcSecond});
}

}  // namespace orvane
