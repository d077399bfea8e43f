/*
 * Turns the value behind an infobox into its text, colour, title and comment. Each formatter
 * fetches its input from the type's Value function or straight from the sources, and writes into
 * the content it is given. The richer formatters call a plainer one first and then add a comment
 * or change the colour, so fields that no step writes keep what the caller put there.
 */
#include "display/infoboxes/formatters.h"

#include <fmt/core.h>

#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"
#include "glide/task/task.h"
#include "util/format.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kNoNumber = "---";
constexpr std::string_view kNoTime = "--:--";
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kHoursInTwoDigits = 100;

// A value that is NaN or infinite counts as absent, so the formatters need to handle only one kind
// of missing number.
std::optional<double> ValueOf(const InfoBoxType& type, const InfoBoxSources& sources) {
  const std::optional<double> value = type.Value(sources);
  return value && std::isfinite(*value) ? value : std::nullopt;
}

void ShowNothing(std::string_view placeholder, InfoBoxContent& content) {
  content.Value = placeholder;
  content.Colour = ValueColour::NoValue;
}

// Trim removes the padding that a width in the format leaves. A value such as -0.3 printed without
// decimals would read -0; with no digit from 1 to 9 in the text, its minus is dropped.
void ShowNumber(std::string_view format, double value, InfoBoxContent& content) {
  content.Value = Trim(Printf(format, value));
  const bool is_zero = content.Value.find_first_of("123456789") == std::string::npos;
  if (is_zero && content.Value.starts_with('-')) content.Value.erase(0, 1);
}

// Compares the value before any conversion, so the minimum must be in the table's unit, not the
// pilot's. A missing value leaves the colour as it was.
void LowWarningFormatter(const InfoBoxType& type, const InfoBoxSources& sources, double minimum,
                         InfoBoxContent& content) {
  const std::optional<double> value = ValueOf(type, sources);
  if (value && *value < minimum) content.Colour = ValueColour::Warning;
}

std::string WaypointTitle(const WaypointRecord& waypoint, WaypointLabels labels) {
  if (labels == WaypointLabels::Numbers) return std::to_string(waypoint.Number);
  if (labels == WaypointLabels::FirstThree) return std::string(FirstCharacters(waypoint.Name, 3));
  return waypoint.Name.str();
}

}  // namespace

void NumberFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  const std::optional<double> value = ValueOf(type, sources);
  if (!value) return ShowNothing(kNoNumber, content);
  ShowNumber(type.Format, sources.Units.ToUser(type.Kind, *value), content);
}

void TimeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  // A missing value becomes -1 and so falls under the same test as a negative time.
  const int seconds = TruncateToInt(ValueOf(type, sources).value_or(-1));
  if (seconds < 0 || seconds >= kHoursInTwoDigits * kHour) return ShowNothing(kNoTime, content);
  // Counts seconds below an hour and whole minutes from there on, so one format serves both: 754 s
  // gives 12:34, and 5025 s is 83 minutes and gives 01:23. The limit of 100 hours keeps the first
  // part to two digits.
  const int count = seconds < kHour ? seconds : seconds / kMinute;
  content.Value = fmt::format("{:02}:{:02}", count / kMinute, count % kMinute);
}

void ClockFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  const int seconds = TruncateToInt(ValueOf(type, sources).value_or(-1));
  if (seconds < 0) return ShowNothing(kNoTime, content);
  content.Value = FormatTimeHHMM(seconds);
}

void BearingDifferenceFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  constexpr double kOnCourse = 1;
  const std::optional<double> bearing = ValueOf(type, sources);
  if (!bearing) return ShowNothing(kNoNumber, content);

  // Wrapping picks the shorter way round: bearing 10 on track 350 gives 20 to the right, and
  // bearing 350 on track 10 gives 20 to the left.
  const double turn = WrapAngle180(*bearing - sources.Sensor.GroundTrack);
  if (std::abs(turn) <= kOnCourse) {
    content.Value = "«»";
  } else {
    ShowNumber(turn > 0 ? "%2.0f°»" : "«%2.0f°", std::abs(turn), content);
  }
}

void WaypointFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  BearingDifferenceFormatter(type, sources, content);
  // The lock keeps the waypoint in the list while it is read.
  const auto task_data = sources.Task.Lock();
  const WaypointRecord* waypoint = sources.Task.ActiveWaypoint();
  // Without an active waypoint the title stays as the caller set it.
  if (!waypoint) return;
  content.Title = WaypointTitle(*waypoint, sources.Settings.DisplayText);
  // This replaces the NoValue colour too, if the bearing was missing.
  content.Colour = sources.ActiveWaypointReachable ? ValueColour::Reachable : ValueColour::Normal;
  content.Comment = waypoint->Comment;
}

void AltitudeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  NumberFormatter(type, sources, content);
  // Worked out from the metres again, not from the rounded number above it.
  if (const auto metres = ValueOf(type, sources)) content.Comment = sources.Units.FormatAlternateAltitude(*metres);
}

void ClearanceFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  AltitudeFormatter(type, sources, content);
  LowWarningFormatter(type, sources, sources.Settings.SafetyAltitudeTerrain, content);
}

void ClimbFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  NumberFormatter(type, sources, content);
  // Warns when the climb is below half the MacCready setting: with a setting of 2 m/s, anything
  // under 1.
  LowWarningFormatter(type, sources, sources.MacCready / 2, content);
}

void MacCreadyFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  const double setting = sources.Units.ToUser(type.Kind, sources.MacCready);
  // Takes the setting from the sources, not from the type's Value, so there is no placeholder
  // here. It is rounded to tenths in the pilot's unit: 1 m/s in knots is 1.94 and becomes 1.9.
  ShowNumber(type.Format, RoundToInt(setting * 10) / 10.0, content);
  content.Comment = sources.Derived.AutoMacCready ? "AUTO" : "MANUAL";
}

void SpeedToFlyFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  NumberFormatter(type, sources, content);
  // Set even when the number itself is missing.
  content.Comment = sources.Settings.BlockSpeedToFly ? "BLOCK" : "DOLPHIN";
}

void TeamCodeFormatter(const InfoBoxType&, const InfoBoxSources& sources, InfoBoxContent& content) {
  constexpr std::size_t kCodeLength = 5;
  // A code means something only relative to the reference waypoint, so without a valid one none is
  // shown.
  if (!sources.Task.Waypoints().IsValidWaypoint(sources.Settings.TeamcodeRefWaypoint.Get())) {
    return ShowNothing("", content);
  }
  content.Value = FirstCharacters(sources.Derived.TeamCode, kCodeLength);
}

void TeamRangeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content) {
  constexpr double kLongestWithTenths = 100;
  // A missing range counts as 0 and is shown as a number, not as dashes. Above 100 in the pilot's
  // unit the decimals go: 123.4 becomes 123.
  const double range = sources.Units.ToUser(QuantityKind::Distance, ValueOf(type, sources).value_or(0));
  ShowNumber(range > kLongestWithTenths ? "%2.0f" : type.Format, range, content);
}

}  // namespace orvane
