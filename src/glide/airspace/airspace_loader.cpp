#include "glide/airspace/airspace_loader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "core/translation.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_warnings.h"
#include "glide/airspace/open_air.h"
#include "platform/files.h"
#include "util/archive.h"
#include "util/format.h"
#include "util/line_reader.h"

namespace orvane {
namespace {

constexpr std::string_view kCaption = "Airspace";
constexpr int kProgressStepPercent = 5;
/// Set aside, beside what the reader holds, for the rest of the reading, when a file of areas far smaller than real
/// ones, such as a circle in three short lines, is listed only as far as its memory goes.
constexpr std::uint64_t kRoomForReading = 1 << 20;
/// The sort's index of where each airspace goes, beside its record.
constexpr std::uint64_t kSortBytesPerAirspace = sizeof(std::uint32_t);

/// For what AirspaceBytes counts.
std::uint64_t AirspaceBudget(std::uint64_t file_bytes, std::uint64_t bytes_held) {
  const std::uint64_t budget = MemoryForRecords(file_bytes, bytes_held + kRoomForReading);
  // The sort's share of it.
  return budget / (sizeof(Airspace) + kSortBytesPerAirspace) * sizeof(Airspace);
}

/// The most records that a file of this size may list.
std::size_t MostAirspaces(std::uint64_t file_bytes, std::uint64_t bytes_held) {
  return AirspaceBudget(file_bytes, bytes_held) / sizeof(Airspace);
}

/// Before it is opened, from its size alone.
std::size_t MostAirspaces(const std::string& path) {
  const auto file = path.empty() ? nullptr : ArchiveFile::Open(path);
  return file ? MostAirspaces(std::min(file->Size(), kLargestFileReadWhole), 0) : 0;
}

OpenAirFile ParseShowingProgress(LineReader& reader, AirspaceList airspaces, Progress& progress) {
  progress.CreateProgressDialog("Loading Airspace File...");
  progress.SetProgressStepSize(kProgressStepPercent);
  int shown_percent = 0;
  const std::uint64_t budget = AirspaceBudget(reader.ByteCount(), reader.BytesHeld());
  return ParseOpenAir(reader, std::move(airspaces), budget, [&](double fraction) {
    for (; shown_percent < 100 * fraction; shown_percent += kProgressStepPercent) progress.StepProgressDialog();
  });
}

}  // namespace

AirspaceLoader::AirspaceLoader(const Settings& settings, const FlightSettings& conditions,
                               const Translation& translation, StartupLog& log, AirspaceDatabase& database,
                               AirspaceWarningList& warnings)
    : settings_(settings),
      conditions_(conditions),
      translation_(translation),
      log_(log),
      database_(database),
      warnings_(warnings) {}

void AirspaceLoader::LoadAirspaceFiles(Questions& questions, Progress& progress) {
  AirspaceList airspaces;
  bool cancelled = false;
  const auto read_file = [&](std::size_t room_after) {
    return [&, room_after](const std::string& path) {
      auto reader = path.empty() ? std::nullopt : LineReader::Open(path);
      if (reader) cancelled = !ReadAirspace(*reader, room_after, airspaces, questions, progress);
      return reader.has_value();
    };
  };
  // The first file's list keeps room for the second's, so that it is never moved into a larger one: for a moment that
  // would hold the first file's records twice.
  settings_.AirspaceFile.Load(read_file(MostAirspaces(settings_.AdditionalAirspaceFile.Path())));
  if (!cancelled) settings_.AdditionalAirspaceFile.Load(read_file(0));

  SortAirspace(airspaces);
  database_.SetAirspaces(std::move(airspaces), conditions_.Qnh);
}

/// Appends one file, keeping room for `room_after` more. False when the pilot ends the load at its first bad line, of
/// which only what came before is kept. A file cut for memory asks nothing more: its bad lines are skipped.
bool AirspaceLoader::ReadAirspace(LineReader& reader, std::size_t room_after, AirspaceList& airspaces,
                                  Questions& questions, Progress& progress) const {
  log_.WriteStartupLog("ReadAirspace");
  // Sized once, so that the records never grow by doubling; room that is never used takes no memory.
  airspaces.reserve(airspaces.size() +
                    std::min(reader.LineCount(), MostAirspaces(reader.ByteCount(), reader.BytesHeld())) + room_after);
  OpenAirFile file = ParseShowingProgress(reader, std::move(airspaces), progress);
  airspaces = std::move(file.Airspaces);
  if (file.OutOfMemory) {
    questions.Tell("Not Enough Memory For Airspace", "Error");
    return true;
  }
  const bool go_on = !file.FirstBadLine || MaySkip(*file.FirstBadLine, file.BadLineCount - 1, questions);
  if (!go_on) airspaces.resize(file.FirstBadLine->AirspacesBefore);
  return go_on;
}

/// One question for the whole file, however many lines are bad.
bool AirspaceLoader::MaySkip(const SkippedLine& first, int more, Questions& questions) const {
  std::string text = Printf("%s: %d\r\n\"%s\"\r\n%s.", translation_.TranslateText("Parse Error at Line"), first.Number,
                            first.Text, translation_.TranslateText("Line skipped."));
  if (more > 0) text += Printf("\r\n%s: %d", translation_.TranslateText("More bad lines"), more);
  return questions.ShowMessageDialog(text, kCaption, MessageButtons::OkCancel) != Answer::Cancel;
}

/// Stable. A count of the few ranks there are gives each airspace its place, and the records are moved there in the
/// list itself: a sort through a buffer of records would take half as much memory again as they do.
void AirspaceLoader::SortAirspace(AirspaceList& airspaces) const {
  log_.WriteStartupLog("SortAirspace");
  warnings_.ClearAirspaceWarningMarks();
  using Rank = std::pair<bool, int>;
  const auto rank = [&](const Airspace& airspace) {
    return Rank(airspace.Circle() != nullptr, settings_.AirspaceClasses[airspace.ClassIndex()].AirspacePriority.Get());
  };
  // Highest first.
  std::vector<Rank> ranks;
  for (const bool circle : {true, false}) {
    for (const auto& row : settings_.AirspaceClasses) ranks.emplace_back(circle, row.AirspacePriority.Get());
  }
  std::sort(ranks.begin(), ranks.end(), std::greater());
  ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
  const auto slot = [&](const Airspace& airspace) {
    return std::lower_bound(ranks.begin(), ranks.end(), rank(airspace), std::greater()) - ranks.begin();
  };

  std::vector<std::uint32_t> starts(ranks.size() + 1);
  for (const Airspace& airspace : airspaces) ++starts[slot(airspace) + 1];
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::vector<std::uint32_t> places(airspaces.size());
  for (std::size_t index = 0; index < airspaces.size(); ++index) places[index] = starts[slot(airspaces[index])]++;

  // Each swap puts one airspace in its place.
  for (std::uint32_t index = 0; index < places.size(); ++index) {
    while (places[index] != index) {
      const std::uint32_t place = places[index];
      std::swap(airspaces[index], airspaces[place]);
      std::swap(places[index], places[place]);
    }
  }
}

}  // namespace orvane
