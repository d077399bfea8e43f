/*
 * Turns FLARM sentences into the traffic slots of the sensor data. ParsePFLAU measures how many
 * degrees a metre spans at the own position, and ParsePFLAA uses that scale to place each target,
 * so a PFLAU has to come first: until then the scale is zero and targets land on the own position.
 * ExpireFlarmTraffic empties slots that have gone stale and publishes whether any target is left.
 * The names loaded from the details file are joined to targets by id as reports arrive.
 */
#include "instruments/flarm.h"

#include <charconv>

#include "core/data_folder.h"
#include "core/event_queue.h"
#include "core/sensor_data.h"
#include "core/startup_log.h"
#include "instruments/nmea/sentence.h"
#include "util/geometry.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr double kTargetLifetime = 2;
constexpr std::size_t kMostDetails = 200;
constexpr std::size_t kDetailNameLength = 20;
constexpr std::size_t kTargetNameLength = 9;

// The name is a view into the line it was parsed from, so it must be stored before the next line
// is read.
struct FlarmDetail {
  std::uint32_t Id = 0;
  std::string_view Name;
};

// Only the first word after the equals sign is kept: "0xDD8F12=Anna Two" gives the id DD8F12 and
// the name "Anna".
std::optional<FlarmDetail> ParseDetail(std::string_view line) {
  line = Trim(line);
  // std::from_chars takes no 0x prefix in base 16: it would read the 0, stop at the x and fail the
  // test for '='.
  if (StartsWithIgnoringCase(line, "0x")) line.remove_prefix(2);
  FlarmDetail detail;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), detail.Id, 16);
  line.remove_prefix(end - line.data());
  if (error != std::errc() || !line.starts_with('=')) return std::nullopt;

  const auto words = TokenizeString(line.substr(1), " \t");
  if (words.empty()) return std::nullopt;
  detail.Name = FirstCharacters(words.front(), kDetailNameLength);
  return detail;
}

/// What cannot be read keeps the value of the target's last report.
void ReadReport(const NmeaFields& fields, FlarmTarget& target) {
  FieldScanner scanner(fields);
  // The chain ends at the first read that returns false, so the fields behind that one keep their
  // old values as well.
  scanner.Read(target.AlarmState) && scanner.Read(target.NorthOffset) && scanner.Read(target.EastOffset) &&
      scanner.Read(target.HeightOffset) && scanner.Read(target.IdKind) && scanner.ReadHex(target.TargetId) &&
      scanner.Read(target.TargetTrack) && scanner.Read(target.TargetTurnRate) && scanner.Read(target.TargetSpeed) &&
      scanner.Read(target.TargetClimbRate) && scanner.Read(target.AircraftKind);
}

}  // namespace

std::optional<int> FindFlarmSlot(const SensorData& sensor, std::uint32_t id) {
  std::optional<int> first_free;
  for (int slot = 0; slot < SensorData::kFlarmSlots; ++slot) {
    if (sensor.Traffic[slot].TargetId == id) return slot;
    // The search goes on past a free slot, because the id may sit in a later one and must not get
    // a second slot.
    if (!first_free && !sensor.Traffic[slot].IsUsed()) first_free = slot;
  }
  return first_free;
}

void Flarm::ParsePFLAU(const NmeaFields& fields, FlightData::Access& flight) {
  constexpr double kStep = 0.01;
  SensorData& sensor = flight.Sensor();
  const GeoPoint own = sensor.FixPosition;
  const double north = ComputeDistance(own, {own.Latitude + kStep, own.Longitude});
  const double east = ComputeDistance(own, {own.Latitude, own.Longitude + kStep});
  // A distance of zero, as for a step east at a pole, would divide by zero.
  const bool measured = north > 0 && east > 0;
  latitude_per_metre_ = measured ? kStep / north : 0;
  longitude_per_metre_ = measured ? kStep / east : 0;

  // Taken before the scan overwrites the count, so that an event is queued only on a change
  // between none and some: 0 to 2 queues one, 2 to 1 does not.
  const bool had_traffic = sensor.FlarmReceived > 0;
  sensor.HasFlarm = true;
  FieldScanner scanner(fields);
  for (int* status : {&sensor.FlarmReceived, &sensor.FlarmTransmit, &sensor.FlarmGpsStatus, &sensor.FlarmPowerStatus}) {
    scanner.Read(*status);
  }
  if (const bool has_traffic = sensor.FlarmReceived > 0; has_traffic != had_traffic) {
    events_.QueueGlideComputerEvent(has_traffic ? GlideComputerEvent::FlarmTraffic
                                                : GlideComputerEvent::FlarmNoTraffic);
  }
}

void Flarm::ParsePFLAA(const NmeaFields& fields, FlightData::Access& flight) {
  constexpr std::size_t kIdField = 5;
  SensorData& sensor = flight.Sensor();
  const auto slot = FindFlarmSlot(sensor, fields.FindHex(kIdField).value_or(0));
  if (!slot) return;

  // Work is done on a copy, so a report rejected below leaves the slot as it was.
  FlarmTarget target = sensor.Traffic[*slot];
  ReadReport(fields, target);
  target.LastReportTime = sensor.FixTime;
  target.TargetPosition = {sensor.FixPosition.Latitude + latitude_per_metre_ * target.NorthOffset,
                           WrapAngle180(sensor.FixPosition.Longitude + longitude_per_metre_ * target.EastOffset)};
  target.TargetAltitude = sensor.GpsAltitude + target.HeightOffset;
  if (!target.IsUsed() || !target.TargetPosition.IsValid()) return;

  if (target.TargetName.empty())
    target.TargetName = FirstCharacters(LookupFlarmName(target.TargetId), kTargetNameLength);
  // Has to run before the slot is overwritten, as it asks whether the slot was free until now.
  if (!sensor.Traffic[*slot].IsUsed()) FLARMGaugeSuppressed = false;
  sensor.Traffic[*slot] = std::move(target);
}

void Flarm::ExpireFlarmTraffic(FlightData::Access& flight) {
  SensorData& sensor = flight.Sensor();
  bool has_traffic = false;
  for (FlarmTarget& target : sensor.Traffic) {
    if (!sensor.HasFlarm || !target.IsUsed()) continue;
    // With a last report at 100, a target stays at fix time 102 and goes at 103. It also goes at
    // 99, since a clock that has stepped back says nothing about its age.
    if (target.LastReportTime > sensor.FixTime || target.LastReportTime + kTargetLifetime < sensor.FixTime) {
      target = {};
      continue;
    }
    has_traffic = true;
    if (target.AlarmState > 0) FLARMGaugeSuppressed = false;
  }
  HasTraffic = has_traffic;
}

void Flarm::FeedTestTraffic(FlightData::Access& flight) {
  ParsePFLAU(NmeaFields("$PFLAU,1,1,1,1"), flight);
  ParsePFLAA(NmeaFields("$PFLAA,1,300,500,220,2,DD8F12,0,-4.5,30,-1.4,1"), flight);
  ParsePFLAA(NmeaFields("$PFLAA,0,0,1200,50,2,DA8B06,270,-4.5,30,-1.4,1"), flight);
}

void Flarm::OpenFLARMDetails(const DataFolder& folder, StartupLog& log) {
  log.WriteStartupLog("OpenFLARMDetails");
  if (auto reader = LineReader::Open(folder.GetDataPath(kDetailsFileName))) {
    LoadFLARMDetails(*reader);
  } else {
    ClearFLARMDetails();
  }
}

void Flarm::LoadFLARMDetails(std::string_view bytes) {
  LineReader reader(bytes);
  LoadFLARMDetails(reader);
}

void Flarm::LoadFLARMDetails(LineReader& reader) {
  ClearFLARMDetails();
  while (const auto line = reader.ReadLine()) {
    // emplace keeps the first name given for an id. Repeated ids and unreadable lines do not count
    // towards the limit of 200.
    if (const auto detail = ParseDetail(*line)) names_.emplace(detail->Id, detail->Name);
    if (names_.size() == kMostDetails) break;
  }
}

// The view points into the stored names and ends with the next load or clear.
std::string_view Flarm::LookupFlarmName(std::uint32_t id) const {
  const auto found = names_.find(id);
  return found == names_.end() ? std::string_view() : found->second;
}

}  // namespace orvane
