/*
 * Keeps the flight log folder in order: a log has one fixed working name until a rename gives it
 * its date and flight number. Recovery does the same for a working file left behind, after cutting
 * off its torn end. Old logs are ordered by the numbers in their names, not by file times, so the
 * format in NameFlightLog and the pattern in ReadFlightLogTime must change together.
 */
#include "instruments/logger/log_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "instruments/logger/igc_records.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kWorkingName = "tmp.IGC";
constexpr int kMostDeletions = 100;

using FlightLogTime = std::array<int, 4>;

/// Year, month, day and flight number, from a name that this program gave. Any other IGC file, the flight of another
/// logger, a download, the demonstration flight, is one that the pilot keeps, and is never taken for an old log.
std::optional<FlightLogTime> ReadFlightLogTime(const std::string& name) {
  // The pattern below reads at most three capitals, and the buffer has room for those and the
  // terminator.
  static_assert(kLoggerIdentity.size() == 3);
  FlightLogTime time{};
  auto& [year, month, day, flight] = time;
  char identity[4] = {};
  int end = 0;
  const int read =
      std::sscanf(name.c_str(), "%4d-%2d-%2d-XXX-%3[A-Z]-%4d%n", &year, &month, &day, identity, &flight, &end);
  // The widths in the pattern are only upper limits, so the length is checked too:
  // 2024-07-15-XXX-AAA-01 ends at 21, and the extension makes 25. Comparing the size first also
  // keeps substr within the name.
  const bool ours = read == 5 && identity == kLoggerIdentity && name.size() == std::size_t(end) + 4 &&
                    EqualsIgnoringCase(name.substr(end), ".IGC") && name.size() >= 25;
  return ours ? std::optional(time) : std::nullopt;
}

std::optional<FlightLogTime> FinishedLogTime(const FolderEntry& entry) {
  const bool is_log = !entry.IsFolder && !EqualsIgnoringCase(entry.Name, kWorkingName);
  return is_log ? ReadFlightLogTime(entry.Name) : std::nullopt;
}

}  // namespace

std::string LogFolder::WorkingFile() const { return JoinPath(path_, kWorkingName); }

std::optional<std::string> LogFolder::WritableWorkingFile() const {
  const std::string folder = CanonicalPath(path_);
  if (folder.empty()) return std::nullopt;
  const std::string own = JoinPath(folder, kWorkingName);
  if (ResolveInside(folder, own) != own) files_.RemoveFile(own);
  return own;
}

// A power cut can leave half a record, or a run of zeros, at the end.
void LogFolder::DropTornRecord() const {
  const auto path = WritableWorkingFile();
  const std::string log = path ? ReadWholeFile(*path).value_or("") : "";
  const std::size_t last_end = log.rfind('\n');
  // A log with no line end at all is left alone, as is one that ends on a whole record. Of
  // "HFA\r\nB12" the first five bytes stay.
  if (last_end == std::string::npos || last_end + 1 == log.size()) return;
  if (auto file = files_.Open(*path, File::Mode::Append); file && file->Truncate(last_end + 1)) file->Sync();
}

bool LogFolder::NameFlightLog(const DateTime& date) const {
  const auto entries = ListFolder(path_);
  for (int flight = 1;; ++flight) {
    const std::string name =
        fmt::format("{:04}-{:02}-{:02}-XXX-{}-{:02}.IGC", date.Year, date.Month, date.Day, kLoggerIdentity, flight);
    const auto is_named = [&](const FolderEntry& entry) { return EqualsIgnoringCase(entry.Name, name); };
    // Takes the lowest free number, so with 01 and 03 present the log becomes 02.
    if (std::ranges::none_of(entries, is_named)) return files_.RenameFile(WorkingFile(), JoinPath(path_, name));
  }
}

bool LogFolder::RecoverFlightLog() const {
  const auto working = WritableWorkingFile();
  const auto entries = working ? ListFolder(path_) : std::vector<FolderEntry>();
  const auto left = std::ranges::find(entries, kWorkingName, &FolderEntry::Name);
  if (left == entries.end()) return true;
  if (left->IsFolder) return false;

  // Must come before the renaming, since it finds the file by its working name.
  DropTornRecord();
  const std::string log = ReadWholeFile(*working).value_or("");
  // Without a readable date in the header, the file's modification time serves. It comes from the
  // listing made before the cut, so the cut does not alter it.
  return NameFlightLog(FindIgcDate(log).value_or(DateTime::FromUnixTime(left->ModifiedTime)));
}

std::optional<std::uint64_t> LogFolder::FreeFlightLogSpace(std::uint64_t wanted_kb) const {
  for (int deleted = 0;; ++deleted) {
    const auto free_kb = MeasureFreeSpaceKb(path_);
    // The deletion stands last, so a log goes only when the other tests have not ended the loop. A
    // failed deletion ends it too.
    if (!free_kb || *free_kb >= wanted_kb || deleted == kMostDeletions || !DeleteOldestFlightLog()) return free_kb;
  }
}

std::optional<std::uint64_t> LogFolder::MostFreeSpaceKb() const {
  const auto free_kb = MeasureFreeSpaceKb(path_);
  if (!free_kb) return std::nullopt;
  std::uint64_t old_bytes = 0;
  for (const FolderEntry& entry : ListFolder(path_)) old_bytes += FinishedLogTime(entry) ? entry.Size : 0;
  // The sizes are summed in bytes before the division, so that logs under 1 KB still count.
  return *free_kb + old_bytes / 1024;
}

bool LogFolder::DeleteOldestFlightLog() const {
  std::optional<std::pair<FlightLogTime, std::string>> oldest;
  for (const FolderEntry& entry : ListFolder(path_)) {
    const auto time = FinishedLogTime(entry);
    // Arrays compare from the first element on: year, month, day, then flight. As numbers, flight
    // 99 comes before flight 100, which text would reverse.
    if (time && (!oldest || *time < oldest->first)) oldest.emplace(*time, entry.Name);
  }
  return oldest && files_.RemoveFile(JoinPath(path_, oldest->second));
}

}  // namespace orvane
