#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "instruments/volkslogger/database.h"
#include "platform/clock.h"

namespace orvane {

struct VolksloggerFix {
  GeoPoint Position;
  bool IsValid = false;
  double PressureAltitude = 0;
  int GnssAltitude = 0;
  int Accuracy = 0;
  int RawEngineNoise = 0;
};

struct VolksloggerEntry {
  /// Seconds since 1970 UTC.
  std::int64_t Time = 0;
  /// A tag is that of the event button or of the take-off.
  std::variant<VolksloggerFix, VolksloggerTag> What;
};

/// One flight as a Volkslogger stores it.
struct VolksloggerLog {
  VolksloggerDeclaration Declaration;
  bool HasTask = false;
  std::optional<int> SerialNumber;
  /// The major and the minor number, as the two digits of a hexadecimal one.
  std::optional<int> HardwareVersion;
  std::optional<int> FirmwareVersion;
  std::optional<int> TimeZoneMinutes;

  /// When the recording began.
  DateTime Start;
  std::vector<VolksloggerEntry> Entries;
  /// In bytes, up to and including the security record.
  std::size_t Length = 0;
};

/// The flight at the start of the bytes, up to its security record or to the first record that is damaged or cut off.
/// Nothing when its format is unknown or it never says what time it is.
std::optional<VolksloggerLog> ParseVolksloggerLog(std::string_view bytes);

struct VolksloggerDirectoryEntry {
  std::string Pilot;
  std::string CompetitionId;
  std::string CompetitionClass;
  int SerialNumber = 0;
  bool TookOff = false;
  DateTime FirstFix;
  DateTime LastFix;
  int FlightOfDay = 1;
  std::string FileName;
};

/// From the logger's directory, in which each flight is a log without most of its fixes.
std::vector<VolksloggerDirectoryEntry> DecodeFlightDirectory(std::string_view bytes);

/// Three characters in base 36.
std::string FormatSerialNumber(int serial_number);
/// As in "46LA0RS1.IGC".
std::string MakeShortFileName(const DateTime& date, int serial_number, int flight_of_day);

}  // namespace orvane
