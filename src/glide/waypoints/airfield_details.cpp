/*
 * Matches the sections of an airfield-details text to airports in the waypoint list and hands each
 * matched section's text to the caller. The airports are first indexed by every heading that would
 * name them, so each heading costs one lookup. The text then gathers line by line until the next
 * heading or the end of the file closes the section.
 */
#include "glide/waypoints/airfield_details.h"

#include <optional>
#include <unordered_map>

#include "glide/waypoints/waypoint_list.h"
#include "util/line_reader.h"
#include "util/text.h"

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
      // The empty suffix matches every name, so "ALPHA AF" is entered both whole and as "ALPHA".
      // `emplace` leaves an existing entry alone, which lets the first airport in the list keep a
      // shared name.
      if (name.ends_with(suffix)) airports.emplace(name.substr(0, name.size() - suffix.size()), index);
    }
  }
  return airports;
}

}  // namespace

void ReadAirfieldDetails(LineReader& reader, const WaypointList& waypoints,
                         const std::function<void(int airport, std::string details)>& attach) {
  const auto airports = IndexAirports(waypoints);
  // Only the section being read is held, so a big file takes little memory beyond the details that are kept.
  std::optional<int> airport;
  std::string text;
  std::size_t length = 0;
  const auto finish_section = [&] {
    if (airport) attach(*airport, std::move(text));
    // A moved-from string has no stated content, so it is cleared before reuse.
    text.clear();
    length = 0;
  };
  while (const auto line = reader.ReadLine(kMaxLine)) {
    if (line->starts_with('[')) {
      finish_section();
      const std::string_view heading = line->substr(1);
      // Without a closing bracket the rest of the line is the name. The heading is not put in
      // upper case, so "[Alpha]" finds nothing.
      const auto match = airports.find(std::string(FirstCharacters(heading.substr(0, heading.find(']')), kMaxName)));
      airport = match == airports.end() ? std::nullopt : std::optional(match->second);
      continue;
    }
    // Counts characters, not bytes, plus two for the line end. At 4990, a line of 6 just fits and
    // one of 7 is left out, though a shorter line after it may still go in.
    const std::size_t longer = length + CountCharacters(*line) + kLineEnd.size();
    if (!airport || longer > kMaxText) continue;
    text.append(*line).append(kLineEnd);
    length = longer;
  }
  // No heading follows the last section, so it is closed here.
  finish_section();
}

}  // namespace orvane
