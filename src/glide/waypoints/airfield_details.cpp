#include "glide/waypoints/airfield_details.h"

#include <unordered_map>

#include "core/line_reader.h"
#include "core/text.h"
#include "glide/waypoints/waypoint_list.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxLine = 299;
constexpr std::size_t kMaxName = 99;
constexpr std::size_t kMaxText = 4998;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kAirfieldSuffixes[] = {"", " A/F", " AF", " A/D", " AD"};

/// For each section name that would match an airport, the first such airport.
std::unordered_map<std::string, int> IndexAirports(const WaypointList& waypoints) {
  std::unordered_map<std::string, int> airports;
  for (int index = 0; index < waypoints.WaypointCount(); ++index) {
    if (!waypoints[index].Has(kAirportFlag)) continue;
    const std::string name = ToUpper(waypoints[index].Name);
    for (const std::string_view suffix : kAirfieldSuffixes) {
      if (name.ends_with(suffix)) airports.emplace(name.substr(0, name.size() - suffix.size()), index);
    }
  }
  return airports;
}

}  // namespace

std::vector<AirfieldSection> ParseAirfieldFile(LineReader& reader) {
  std::vector<AirfieldSection> sections;
  std::size_t length = 0;
  while (const auto line = reader.ReadLine(kMaxLine)) {
    if (line->starts_with('[')) {
      const std::string_view heading = line->substr(1);
      sections.push_back({std::string(FirstCharacters(heading.substr(0, heading.find(']')), kMaxName)), {}});
      length = 0;
      continue;
    }
    const std::size_t longer = length + CountCharacters(*line) + kLineEnd.size();
    if (sections.empty() || longer > kMaxText) continue;
    sections.back().Text.append(*line).append(kLineEnd);
    length = longer;
  }
  return sections;
}

void AttachAirfieldDetails(const std::vector<AirfieldSection>& sections, WaypointList& waypoints) {
  const auto airports = IndexAirports(waypoints);
  for (const AirfieldSection& section : sections) {
    const auto match = airports.find(section.Name);
    if (match == airports.end()) continue;
    WaypointRecord airport = waypoints[match->second];
    airport.Details = section.Text;
    waypoints.Replace(match->second, std::move(airport));
  }
}

}  // namespace orvane
