/*
 * Formats the lines of an IGC log and reads back its date. Most records go through Record, which
 * converts the text and adds the line end, while the B record is put together directly from
 * formatted fields. Positions and times in the declaration and in the B records come from the same
 * formatters, so a width changed there moves the columns of both.
 */
#include "instruments/logger/igc_records.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

#include "core/run_state.h"
#include "instruments/declaration.h"
#include "instruments/drivers/logger_format.h"
#include "instruments/nmea/fix_clock.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// Shared by the header's writer and FindIgcDate, so that a log's date is looked for under the name
// it was written with.
constexpr std::string_view kDateHeader = "HFDTE";

/// A line break in a name or a note would begin a record of its own.
std::string Record(std::string_view start, std::string_view text = {}) {
  return std::string(start) + ToLoggerText(text, std::string::npos) + "\r\n";
}

// Rounds to thousandths of a minute before splitting off the degrees, so the minutes can never
// print as 60000. For -33.5 that is 2010000, which splits into 33 and 30000 and gives "3330000S".
std::string FormatAngle(double angle, int limit, int degree_digits, std::string_view hemispheres) {
  constexpr int kPerDegree = 60'000;
  const int thousandths = std::min(RoundToInt(std::abs(angle) * kPerDegree), limit * kPerDegree);
  return fmt::format("{:0{}}{:05}{}", thousandths / kPerDegree, degree_digits, thousandths % kPerDegree,
                     hemispheres[angle < 0]);
}

std::string WriteDeclarationStart(const DateTime& time, std::size_t points) {
  // The count leaves out the first and last points: five points give 03. Raising it to 2 first
  // keeps the unsigned subtraction from wrapping round with no point or one.
  const std::size_t turnpoints = std::max<std::size_t>(points, 2) - 2;
  return Record(fmt::format("C{}{}0000000000{:02}", FormatIgcDate(time), FormatIgcTime(time), turnpoints)) +
         Record("C0000000N00000000ETAKEOFF");
}

std::string WriteDeclarationPoint(const WaypointRecord& point) {
  return Record("C" + FormatIgcPosition(point.Position), ToUpper(point.Name));
}

std::string WriteDeclarationEnd() { return Record("C0000000N00000000ELANDING"); }

}  // namespace

std::string WriteFlightLogHeader(const DateTime& date, const Declaration& declaration) {
  return Record("AXXX", kLoggerIdentity) +                       //
         Record(kDateHeader, FormatIgcDate(date)) +              //
         Record("HFPLTPILOT:", declaration.PilotName) +          //
         Record("HFGTYGLIDERTYPE:", declaration.AircraftType) +  //
         Record("HFGIDGLIDERID:", declaration.AircraftRego) +    //
         Record("HFFTYFR TYPE:ORVANE,ORVANE ", VersionText()) +  //
         Record("HFDTM100Datum: WGS-84");
}

std::string WriteDeclaration(const DateTime& time, const Declaration& declaration) {
  std::string records = WriteDeclarationStart(time, declaration.Points.size());
  for (const WaypointRecord& point : declaration.Points) records += WriteDeclarationPoint(point);
  return records + WriteDeclarationEnd();
}

std::string WriteBRecord(const LoggerFix& fix) {
  return fmt::format("B{}{}{}{}{}\r\n", FormatIgcTime(fix.Time), FormatIgcPosition(fix.Position),
                     fix.IsValid ? 'A' : 'V', FormatIgcAltitude(fix.BarometricAltitude),
                     FormatIgcAltitude(fix.GpsAltitude));
}

std::string WriteNoteRecord(std::string_view text) { return Record("LPLT", text); }

std::string FormatIgcPosition(GeoPoint position) {
  return FormatAngle(position.Latitude, 90, 2, "NS") + FormatAngle(position.Longitude, 180, 3, "EW");
}

std::string FormatIgcAltitude(double altitude) {
  // The limits are what five characters can hold: four digits after a minus sign, five without. So
  // 123456 becomes "99999".
  return fmt::format("{:05}", std::clamp(TruncateToInt(altitude), -9999, 99999));
}

std::string FormatIgcDate(const DateTime& time) {
  return fmt::format("{:02}{:02}{:02}", time.Day, time.Month, time.Year % 100);
}

std::string FormatIgcTime(const DateTime& time) {
  return fmt::format("{:02}{:02}{:02}", time.Hour, time.Minute, time.Second);
}

std::optional<int> ReadIgcNumber(std::string_view record, std::size_t column, std::size_t width) {
  if (record.size() < column + width) return std::nullopt;
  std::string_view rest;
  const auto number = ParseInt(record.substr(column, width), &rest);
  // Anything left over after the number refuses the whole field.
  return rest.empty() ? number : std::nullopt;
}

std::optional<DateTime> FindIgcDate(std::string_view log) {
  const std::size_t header = log.find(kDateHeader);
  if (header == std::string_view::npos) return std::nullopt;
  // A leading zero lost in the number does no harm: 050724 becomes 50724, which ConvertNMEADate
  // still splits into day 5, month 7 and year 2024.
  const auto ddmmyy = ReadIgcNumber(log, header + kDateHeader.size(), 6);
  return ddmmyy ? ConvertNMEADate(*ddmmyy) : std::nullopt;
}

}  // namespace orvane
