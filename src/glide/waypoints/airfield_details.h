#pragma once

#include <string>
#include <vector>

namespace orvane {

class LineReader;
class WaypointList;

/// The lines that follow a "[NAME]" heading in an airfield-details file.
struct AirfieldSection {
  std::string Name;
  std::string Text;
};

/// Lines before the first heading belong to no airfield and are dropped.
std::vector<AirfieldSection> ParseAirfieldFile(LineReader& reader);

/// Gives each text to the first airport whose name in upper case is the section's, alone or followed by " A/F", " AF",
/// " A/D" or " AD".
void AttachAirfieldDetails(const std::vector<AirfieldSection>& sections, WaypointList& waypoints);

}  // namespace orvane
