#pragma once

#include <functional>
#include <string>

namespace orvane {

class LineReader;
class WaypointList;

/// Reads an airfield-details file, where the lines that follow a "[NAME]" heading are the details of the first airport
/// whose name in upper case is NAME, alone or followed by " A/F", " AF", " A/D" or " AD". Lines before the first
/// heading belong to no airfield and are dropped. `attach` is called with the airport's index and the text, with CR LF
/// after each line, as each section ends; the list is only read.
void ReadAirfieldDetails(LineReader& reader, const WaypointList& waypoints,
                         const std::function<void(int airport, std::string details)>& attach);

}  // namespace orvane
