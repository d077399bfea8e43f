/*
 * Turns one comma-separated waypoint line into a WaypointRecord and back. Reading cuts each field
 * off the front of one shared view, so the calls must run in the order of the fields, and what
 * remains at the end is the comment. A position, altitude or name that can't be read makes the
 * whole line yield nothing. Writing puts out the same fields in the same order.
 */
#include "glide/waypoints/waypoint_format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

/// In the order of their bits.
constexpr std::string_view kFlagLetters = "ATLHSFRW";
constexpr double kMetresPerFileFoot = 0.30478512648582745;
constexpr double kNoAltitude = -9999;

/// Removes the text up to the next comma, and that comma.
std::string_view TakeField(std::string_view& line) {
  const std::string_view field = line.substr(0, line.find(','));
  // The last field has no comma after it, so the removal is capped at the line's end and leaves
  // the line empty.
  line.remove_prefix(std::min(field.size() + 1, line.size()));
  return field;
}

/// The same, passing over empty fields.
std::string_view TakeFilledField(std::string_view& line) {
  line.remove_prefix(std::min(line.find_first_not_of(','), line.size()));
  return TakeField(line);
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string_view ParseName(std::string_view field) {
  // Trailing spaces go only while more than this many characters remain, so the single space that
  // WriteWaypointLine puts for an empty name still reads back as a name.
  constexpr std::size_t kNeverTrimmed = 2;
  std::string_view name = FirstCharacters(field, WaypointRecord::kMaxText);
  while (name.size() > kNeverTrimmed && name.back() == ' ') name.remove_suffix(1);
  return name;
}

void ParseComment(std::string_view text, WaypointRecord& waypoint) {
  const std::size_t star = text.find('*');
  waypoint.Comment = FirstCharacters(text.substr(0, star), WaypointRecord::kMaxText);
  // Skips the star and the character after it, whatever that is: "Grass*Z8" gives the comment
  // "Grass" and parses "8". The cap covers a star that ends the text.
  if (star != std::string_view::npos)
    waypoint.Zoom = ClampWaypointZoom(ParseInt(text.substr(std::min(star + 2, text.size()))).value_or(0));
}

std::string FormatAngle(double degrees, int width, char positive, char negative) {
  // Rounded once as a total, so that seconds carry: 47.99999 degrees becomes 172800 seconds and
  // prints 48:00:00, never 47:59:60.
  const int seconds = RoundToInt(std::abs(degrees) * 3600);
  return fmt::format("{:0{}}:{:02}:{:02}{}", seconds / 3600, width, seconds / 60 % 60, seconds % 60,
                     degrees >= 0 ? positive : negative);
}

}  // namespace

std::optional<WaypointRecord> ParseWaypointLine(std::string_view line) {
  line = FirstLine(line);
  const auto number = ParseInt(TakeFilledField(line));
  const auto latitude = ParseWaypointAngle(TakeFilledField(line));
  const auto longitude = ParseWaypointAngle(TakeFilledField(line));
  const auto altitude = ParseWaypointAltitude(TakeFilledField(line));
  // Passing over empty flags would read the name as flags, and make a landable home of "HILL".
  const std::uint8_t flags = ParseWaypointFlags(TakeField(line));
  const std::string_view name = ParseName(TakeFilledField(line));
  if (!latitude || !longitude || !altitude || name.empty()) return std::nullopt;

  // A number that can't be read becomes 0 and doesn't reject the line.
  WaypointRecord waypoint{.Number = number.value_or(0),
                          .Flags = flags,
                          .Position = {*latitude, *longitude},
                          .Altitude = *altitude,
                          .Name = name};
  if (!waypoint.Position.IsValid()) return std::nullopt;
  ParseComment(line, waypoint);
  return waypoint;
}

std::optional<double> ParseWaypointAngle(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;

  std::string_view rest;
  // "47:30.5N" gives 30.5 minutes and leaves "N", so the angle is 47 + 30.5 / 60 = 47.5083. With a
  // second colon, whole seconds are added as sixtieths of a minute.
  double minutes = ParseDouble(text.substr(colon + 1), &rest);
  if (rest.starts_with(':')) {
    rest.remove_prefix(1);
    minutes += ParseInt(rest, &rest).value_or(0) / 60.0;
  }
  const double angle = ParseInt(text).value_or(0) + minutes / 60;
  if (rest.starts_with('N') || rest.starts_with('E')) return angle;
  if (rest.starts_with('S') || rest.starts_with('W')) return -angle;
  return std::nullopt;
}

std::optional<double> ParseWaypointAltitude(std::string_view text) {
  std::string_view unit;
  const double number = ParseDouble(text, &unit);
  // Tells a real zero from a text without a number: a digit must come before the unit, so "M" and
  // "M5" are both refused.
  const bool has_digits = text.find_first_of("0123456789") < text.size() - unit.size();
  // Compared before the unit is applied, so -9999 means no altitude in feet as well as in metres.
  if (!has_digits || number == kNoAltitude) return std::nullopt;
  if (unit.empty() || unit[0] == 'M' || unit[0] == 'm') return number;
  if (unit[0] == 'F' || unit[0] == 'f') return number * kMetresPerFileFoot;
  return std::nullopt;
}

std::uint8_t ParseWaypointFlags(std::string_view text) {
  std::uint8_t flags = 0;
  for (const char letter : text) {
    // A letter's place in kFlagLetters is its bit, so "AT" gives 1 + 2 = 3. Other characters,
    // lower case included, are skipped.
    if (const std::size_t bit = kFlagLetters.find(letter); bit != std::string_view::npos)
      flags |= static_cast<std::uint8_t>(1u << bit);
  }
  return flags;
}

std::string WriteWaypointLine(const WaypointRecord& waypoint) {
  // A name that is empty or holds a comma would shift the fields when the line is read back.
  const std::string name = ReplaceAll(FirstLine(waypoint.Name), ",", " ");
  // A zoom of 0 is left out.
  const std::string zoom = waypoint.Zoom == 0 ? "" : fmt::format("*Z{}", waypoint.Zoom);
  return fmt::format("{},{},{},{}M,{},{},{}{}\r\n", waypoint.Number, FormatWaypointLatitude(waypoint.Position.Latitude),
                     FormatWaypointLongitude(waypoint.Position.Longitude), RoundToInt(waypoint.Altitude),
                     FormatWaypointFlags(waypoint.Flags), name.empty() ? " " : name, FirstLine(waypoint.Comment), zoom);
}

std::string FormatWaypointLatitude(double degrees) { return FormatAngle(degrees, 2, 'N', 'S'); }

std::string FormatWaypointLongitude(double degrees) { return FormatAngle(degrees, 3, 'E', 'W'); }

std::string FormatWaypointFlags(std::uint32_t flags) {
  std::string letters;
  // Bits beyond the eight letters are not written; 5 gives "AL".
  for (std::size_t bit = 0; bit < kFlagLetters.size(); ++bit) {
    if (flags & (1u << bit)) letters += kFlagLetters[bit];
  }
  return letters.empty() ? "T" : letters;
}

}  // namespace orvane
