#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "util/geo_point.h"

// The records of the program's own IGC files, as 8-bit text with their line ends.

namespace orvane {

struct Declaration;

inline constexpr std::string_view kLoggerIdentity = "AAA";

struct LoggerFix {
  GeoPoint Position;
  double GpsAltitude = 0;
  double BarometricAltitude = 0;
  DateTime Time;
  bool IsValid = true;
};

std::string WriteFlightLogHeader(const DateTime& date, const Declaration& declaration);
std::string WriteDeclaration(const DateTime& time, const Declaration& declaration);
std::string WriteBRecord(const LoggerFix& fix);
std::string WriteNoteRecord(std::string_view text);

/// As in "3330000S15115000E". A position off the globe is brought to its edge.
std::string FormatIgcPosition(GeoPoint position);
/// Whole metres in five characters, as in "-0012".
std::string FormatIgcAltitude(double altitude);
/// DDMMYY and HHMMSS.
std::string FormatIgcDate(const DateTime& time);
std::string FormatIgcTime(const DateTime& time);

/// The number that fills `width` columns of a record from `column` on.
std::optional<int> ReadIgcNumber(std::string_view record, std::size_t column, std::size_t width);
/// The day in the header of a log.
std::optional<DateTime> FindIgcDate(std::string_view log);

}  // namespace orvane
