#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "glide/waypoints/waypoint.h"

// A line of a waypoint file holds number, latitude, longitude, altitude, flags, name and an optional comment:
//   1,47:30.5N,008:12:00E,520M,AT,Home Field,Grass*Z8

namespace orvane {

std::optional<WaypointRecord> ParseWaypointLine(std::string_view line);
/// Degrees:minutes or degrees:minutes:seconds, directly followed by the hemisphere's letter.
std::optional<double> ParseWaypointAngle(std::string_view text);
/// Metres, from a number directly followed by nothing, "M" or "F".
std::optional<double> ParseWaypointAltitude(std::string_view text);
std::uint8_t ParseWaypointFlags(std::string_view text);

/// The line with its CR LF. Angles are rounded to seconds and the altitude to metres.
std::string WriteWaypointLine(const WaypointRecord& waypoint);
std::string FormatWaypointLatitude(double degrees);
std::string FormatWaypointLongitude(double degrees);
/// "T" for no flags.
std::string FormatWaypointFlags(std::uint32_t flags);

}  // namespace orvane
