#include "instruments/volkslogger/binary_log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvane {
namespace {

/// The top three bits of a record's first byte.
enum class Kind { TimedTag, Tag, Format, Security, FullFix, Time, Filler, DeltaFix };

constexpr int kNewestFormat = 1;
constexpr int kHighBit = 0x80;
constexpr double kStepsPerDegree = 60'000;
constexpr std::string_view kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

double ToPressureAltitude(int reading) {
  constexpr double kHectopascalsPerStep = 0.2685546875;
  constexpr double kTropopausePressure = 226.32063973467166;
  const double pressure = std::max(reading, 1) * kHectopascalsPerStep;
  if (pressure > kTropopausePressure) return 44330.76923 * (1 - std::pow(pressure / 1013.25, 0.19026323650848354));
  return 11000 + 6341.620029 * std::log(kTropopausePressure / pressure);
}

int WithSign(int magnitude, int sign_byte) { return sign_byte & kHighBit ? -magnitude : magnitude; }

int FromBcd(int byte) { return byte / 16 * 10 + byte % 16; }

class LogParser {
 public:
  std::optional<VolksloggerLog> Parse(std::string_view bytes) {
    while (log_.Length < bytes.size() && ReadRecord(bytes.substr(log_.Length))) {
    }
    if (format_ > kNewestFormat || !clock_is_set_) return std::nullopt;
    ReadHeader();
    return std::move(log_);
  }

 private:
  int Byte(std::size_t offset, std::size_t count = 1) const { return ReadBigEndian(record_, offset, count); }

  /// False when the log ends, with or before this record.
  bool ReadRecord(std::string_view rest) {
    record_ = rest;
    const auto kind = static_cast<Kind>(Byte(0) >> 5);
    const auto length = RecordLength(kind);
    if (!length || *length > rest.size()) return false;
    record_ = rest.substr(0, *length);
    log_.Length += *length;

    if (kind == Kind::Format) format_ = Byte(0) & 0x1F;
    if (kind == Kind::Time) ReadTime();
    if (kind == Kind::TimedTag) now_ += Byte(2);
    if (kind == Kind::TimedTag || kind == Kind::Tag) ReadTag(kind == Kind::Tag ? 2 : 3);
    if (kind == Kind::FullFix) ReadFullFix();
    if (kind == Kind::DeltaFix) ReadDeltaFix();
    return kind != Kind::Security && format_ <= kNewestFormat;
  }

  /// Nothing for a record that cannot be, as in memory that was never written.
  std::optional<std::size_t> RecordLength(Kind kind) const {
    const auto length_if = [](bool sound, std::size_t length) { return sound ? std::optional(length) : std::nullopt; };
    switch (kind) {
      case Kind::TimedTag:
        return length_if(Byte(1) >= 4, Byte(1));
      case Kind::Tag:
        return length_if(Byte(1) >= 3, Byte(1));
      case Kind::FullFix:
        return length_if(Byte(2) < kHighBit, format_ == 0 ? 11 : 12);
      case Kind::DeltaFix:
        return length_if(Byte(2) < kHighBit && format_ > 0, 9);
      case Kind::Security:
        return 41;
      case Kind::Time:
        return 8;
      default:
        return 1;
    }
  }

  void ReadTime() {
    const int year = FromBcd(Byte(5));
    const DateTime date{year + (year < 80 ? 2000 : 1900), FromBcd(Byte(6)), FromBcd(Byte(7))};
    now_ += Byte(1);
    if (!date.IsValid()) return;

    const std::int64_t time = date.ToUnixTime() + Byte(2, 3);
    if (!std::exchange(clock_is_set_, true)) {
      // Until the GPS told it the time, the logger could only count seconds.
      const std::int64_t start = time - now_;
      log_.Start = DateTime::FromUnixTime(start);
      for (VolksloggerEntry& entry : log_.Entries) entry.Time += start;
    }
    now_ = time;
  }

  void ReadTag(std::size_t offset) {
    const auto tag = static_cast<VolksloggerTag>(Byte(offset));
    if (tag == kEventButtonTag || tag == kTakeoffTag) {
      log_.Entries.push_back({now_, tag});
    } else {
      header_.Add(tag, record_.substr(offset + 1));
    }
  }

  void ReadFullFix() {
    latitude_ = WithSign(Byte(3, 3) & 0x7FFFFF, Byte(3));
    longitude_ = WithSign(Byte(6, 3), Byte(9));
    AddFix(9);
  }

  void ReadDeltaFix() {
    latitude_ += WithSign(Byte(3, 2) & 0x7FF, Byte(3));
    longitude_ += WithSign((Byte(3) & 0x78) << 5 | Byte(5), Byte(6));
    AddFix(6);
  }

  /// Both kinds of fix begin alike, and end alike from `tail` on.
  void AddFix(std::size_t tail) {
    constexpr double kMetresPerAccuracyStep = 33.336666666666666;
    now_ += Byte(2);
    const VolksloggerFix fix{.Position = {latitude_ / kStepsPerDegree, longitude_ / kStepsPerDegree},
                             .IsValid = (Byte(0) & 0x10) != 0,
                             .PressureAltitude = ToPressureAltitude(Byte(0, 2) & 0xFFF),
                             .GnssAltitude = ((Byte(tail) >> 4 & 7) * 256 + Byte(tail + 1)) * 10 - 1000,
                             .Accuracy = static_cast<int>((Byte(tail) & 0xF) * kMetresPerAccuracyStep),
                             .RawEngineNoise = Byte(tail + 2) * 4};
    log_.Entries.push_back({now_, fix});
  }

  void ReadHeader() {
    constexpr int kTimeZoneStepMinutes = 15;
    log_.Declaration = DecodeVolksloggerDeclaration(header_);
    log_.HasTask = !header_.Find(kStartTag).empty();
    if (const auto zone = header_.Find(kTimeZoneTag); !zone.empty()) {
      log_.TimeZoneMinutes = static_cast<std::int8_t>(zone[0]) * kTimeZoneStepMinutes;
    }
    const std::string_view unit = header_.Find(kSerialNumberTag);
    if (unit.size() >= 2) log_.SerialNumber = ReadBigEndian(unit, 0, 2);
    if (unit.size() >= 3) log_.HardwareVersion = ReadBigEndian(unit, 2);
    if (unit.size() >= 4) log_.FirmwareVersion = ReadBigEndian(unit, 3);
  }

  VolksloggerLog log_;
  TaggedRecords header_;
  std::string_view record_;
  int format_ = 0;
  std::int64_t now_ = 0;
  bool clock_is_set_ = false;
  /// In thousandths of a minute.
  double latitude_ = 0;
  double longitude_ = 0;
};

VolksloggerDirectoryEntry Summarise(const VolksloggerLog& log) {
  VolksloggerDirectoryEntry summary{.Pilot = log.Declaration.Pilot,
                                    .CompetitionId = log.Declaration.CompetitionId,
                                    .CompetitionClass = log.Declaration.CompetitionClass,
                                    .SerialNumber = log.SerialNumber.value_or(0),
                                    .FirstFix = log.Start,
                                    .LastFix = log.Start};
  bool has_fix = false;
  for (const VolksloggerEntry& entry : log.Entries) {
    if (const auto* event = std::get_if<VolksloggerTag>(&entry.What)) {
      summary.TookOff |= *event == kTakeoffTag;
      continue;
    }
    summary.LastFix = DateTime::FromUnixTime(entry.Time);
    if (!std::exchange(has_fix, true)) summary.FirstFix = summary.LastFix;
  }
  return summary;
}

bool IsSameDay(const DateTime& a, const DateTime& b) {
  return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

char ToBase36(int digit) { return digit >= 0 && digit < std::ssize(kBase36Digits) ? kBase36Digits[digit] : '_'; }

}  // namespace

std::optional<VolksloggerLog> ParseVolksloggerLog(std::string_view bytes) { return LogParser().Parse(bytes); }

std::vector<VolksloggerDirectoryEntry> DecodeFlightDirectory(std::string_view bytes) {
  std::vector<VolksloggerDirectoryEntry> flights;
  while (const auto log = ParseVolksloggerLog(bytes)) {
    VolksloggerDirectoryEntry flight = Summarise(*log);
    flight.FlightOfDay +=
        std::ranges::count_if(flights, [&](const auto& other) { return IsSameDay(other.FirstFix, flight.FirstFix); });
    flight.FileName = MakeShortFileName(flight.FirstFix, flight.SerialNumber, flight.FlightOfDay);
    flights.push_back(std::move(flight));
    bytes.remove_prefix(log->Length);
  }
  return flights;
}

std::string FormatSerialNumber(int serial_number) {
  const int number = std::clamp(serial_number, 0, 36 * 36 * 36 - 1);
  return {ToBase36(number / (36 * 36)), ToBase36(number / 36 % 36), ToBase36(number % 36)};
}

std::string MakeShortFileName(const DateTime& date, int serial_number, int flight_of_day) {
  return std::string{ToBase36(date.Year % 10), ToBase36(date.Month), ToBase36(date.Day), 'A'} +
         FormatSerialNumber(serial_number) + ToBase36(flight_of_day) + ".IGC";
}

}  // namespace orvane
