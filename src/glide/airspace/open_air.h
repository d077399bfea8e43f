#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glide/airspace/airspace.h"

namespace orvane {

/// A line that could not be read, and was left out.
struct SkippedLine {
  int Number = 0;
  std::string Text;
  std::size_t AirspacesBefore = 0;  ///< How many were complete when the line was met.
};

struct OpenAirFile {
  AirspaceList Airspaces;  ///< In the order of the file.
  std::optional<SkippedLine> FirstBadLine;
  int BadLineCount = 0;
  /// Reading stopped where the areas had taken the memory they were given. Those listed are whole; the one being read
  /// then is left out.
  bool OutOfMemory = false;
};

class LineReader;

/// What a listed airspace takes in memory: its record, and the heap blocks of its name and its points.
std::size_t AirspaceBytes(const Airspace& airspace);

/// From a file's bytes. `progress` is told the fraction read now and then.
OpenAirFile ParseOpenAir(std::string_view bytes, const std::function<void(double)>& progress = {});
OpenAirFile ParseOpenAir(LineReader& reader, const std::function<void(double)>& progress = {});
/// Appends to `airspaces` until the areas of this file take `budget` bytes by AirspaceBytes, with the points of the
/// area being read. The list should have room for them: it is not grown by more than the file needs.
OpenAirFile ParseOpenAir(LineReader& reader, AirspaceList airspaces, std::uint64_t budget,
                         const std::function<void(double)>& progress = {});

/// Such as "52:30:00 N 013:20:00 E" or "52:30.5N 13:20.25E".
std::optional<GeoPoint> ParseAirspaceCoordinate(std::string_view text);

/// Such as "GND", "1000 FT AGL", "1500 M", "FL65" or "UNL". Unknown words are ignored, and a bare number is feet.
/// A flight level gets its altitude in the standard atmosphere.
AirspaceLimit ParseAirspaceLimit(std::string_view text);

}  // namespace orvane
