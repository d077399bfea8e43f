#pragma once

#include <cstddef>
#include <string_view>

#include "glide/airspace/airspace.h"

namespace orvane {

class AirspaceDatabase;
class AirspaceWarningList;
class LineReader;
class Progress;
class Questions;
class StartupLog;
class Translation;
struct FlightSettings;
struct Settings;
struct SkippedLine;

/// Fills the database from the two files that the settings name. Main thread only.
class AirspaceLoader {
 public:
  AirspaceLoader(const Settings& settings, const FlightSettings& conditions, const Translation& translation,
                 StartupLog& log, AirspaceDatabase& database, AirspaceWarningList& warnings);

  /// Replaces what was loaded. Asks the pilot once per file whether to skip the lines that cannot be read; Cancel keeps
  /// what came before the first of them and reads no further. A file whose airspaces would take more than about twice
  /// its size is listed as far as that, and the pilot is told. Leaves the progress window open.
  void LoadAirspaceFiles(Questions& questions, Progress& progress);

 private:
  bool ReadAirspace(LineReader& reader, std::size_t room_after, AirspaceList& airspaces, Questions& questions,
                    Progress& progress) const;
  bool MaySkip(const SkippedLine& first, int more, Questions& questions) const;
  void SortAirspace(AirspaceList& airspaces) const;

  const Settings& settings_;
  const FlightSettings& conditions_;
  const Translation& translation_;
  StartupLog& log_;
  AirspaceDatabase& database_;
  AirspaceWarningList& warnings_;
};

}  // namespace orvane
