/*
 * Turns one airspace into its translated class name and a three-line text, with each limit written
 * as unlimited, a flight level, or an altitude in the user's units.
 */
#include "glide/airspace/airspace_details.h"

#include "core/translation.h"
#include "core/units.h"
#include "util/format.h"

namespace orvane {
namespace {

// Indexed by Airspace::ClassIndex, so the order here must match its numbering.
constexpr std::string_view kClassNames[] = {
    "Unknown", "Restricted", "Prohibited", "Danger Area", "Class A", "Class B", "Class C",
    "Class D", "No Glider",  "CTR",        "Wave",        "Unknown", "Class E", "Class F",
};

std::string FormatLimit(const AirspaceLimit& limit, const Units& units, const Translation& translation) {
  if (limit.IsUnlimited()) return translation.TranslateText(kUnlimitedTopText);
  // A flight level of 0 counts as none and falls through to the altitude; 65 gives "FL 65".
  if (limit.FlightLevel != 0) return Printf("FL %1.0f", limit.FlightLevel);
  return Printf("%1.0f%s %s", units.AltitudeToUser(limit.Altitude), units.GetAltitudeUnitName(),
                translation.TranslateText(limit.Reference == AirspaceReference::Ground ? "AGL" : "Alt"));
}

}  // namespace

AirspaceDetails FormatAirspaceDetails(const Airspace& airspace, const Units& units, const Translation& translation) {
  const std::string class_name = translation.TranslateText(kClassNames[airspace.ClassIndex()]);
  const std::string top = FormatLimit(airspace.Top, units, translation);
  // Only the base is tested for the surface; a top there is written like any other limit.
  const std::string base =
      airspace.Base.IsSurface() ? translation.TranslateText("GND") : FormatLimit(airspace.Base, units, translation);
  return {class_name, Printf("%s: %s\r\n%s: %s\r\n%s: %s\r\n", class_name, airspace.Name,
                             translation.TranslateText("Top"), top, translation.TranslateText("Base"), base)};
}

}  // namespace orvane
