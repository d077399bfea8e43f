#include "instruments/logger/log_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/text.h"
#include "instruments/logger/igc_records.h"

namespace orvane {
namespace {

constexpr std::string_view kWorkingName = "tmp.IGC";
constexpr std::uint64_t kLeastFreeKb = 750;
constexpr int kMostDeletions = 100;

using FlightLogTime = std::array<int, 4>;

/// Year, month, day and flight number, from a name in the long form of the IGC files.
std::optional<FlightLogTime> ReadFlightLogTime(const std::string& name) {
  FlightLogTime time{};
  auto& [year, month, day, flight] = time;
  if (std::sscanf(name.c_str(), "%4d-%2d-%2d-%*7s-%4d", &year, &month, &day, &flight) != 4) return std::nullopt;
  return time;
}

/// A file without its date in its name may be a flight that the pilot keeps, or the demonstration flight, and is never
/// taken for an old one.
std::optional<FlightLogTime> FinishedLogTime(const FolderEntry& entry) {
  const bool is_log = !entry.IsFolder && !EqualsIgnoringCase(entry.Name, kWorkingName) &&
                      (HasExtension(entry.Name, ".igc") || HasExtension(entry.Name, ".IGC"));
  return is_log ? ReadFlightLogTime(entry.Name) : std::nullopt;
}

/// A power cut can leave half a record, or a run of zeros, at the end.
void DropTornRecord(const std::string& path, std::string_view log) {
  const std::size_t last_end = log.rfind('\n');
  if (last_end == std::string_view::npos || last_end + 1 == log.size()) return;
  if (auto file = File::Open(path, File::Mode::Append)) file->Truncate(last_end + 1);
}

}  // namespace

std::string LogFolder::WorkingFile() const { return JoinPath(path_, kWorkingName); }

bool LogFolder::NameFlightLog(const DateTime& date) const {
  const auto entries = ListFolder(path_);
  for (int flight = 1;; ++flight) {
    const std::string name =
        fmt::format("{:04}-{:02}-{:02}-XXX-{}-{:02}.IGC", date.Year, date.Month, date.Day, kLoggerIdentity, flight);
    const auto is_named = [&](const FolderEntry& entry) { return EqualsIgnoringCase(entry.Name, name); };
    if (std::ranges::none_of(entries, is_named)) return RenameFile(WorkingFile(), JoinPath(path_, name));
  }
}

bool LogFolder::RecoverFlightLog() const {
  const auto entries = ListFolder(path_);
  const auto left = std::ranges::find(entries, kWorkingName, &FolderEntry::Name);
  if (left == entries.end()) return true;
  if (left->IsFolder) return false;

  const std::string log = ReadWholeFile(WorkingFile()).value_or("");
  DropTornRecord(WorkingFile(), log);
  return NameFlightLog(FindIgcDate(log).value_or(DateTime::FromUnixTime(left->ModifiedTime)));
}

bool LogFolder::FreeFlightLogSpace() const {
  for (int deleted = 0;; ++deleted) {
    if (MeasureFreeSpaceKb(path_).value_or(kLeastFreeKb) >= kLeastFreeKb) return true;
    if (deleted == kMostDeletions || !DeleteOldestFlightLog()) return false;
  }
}

bool LogFolder::DeleteOldestFlightLog() const {
  std::optional<std::pair<FlightLogTime, std::string>> oldest;
  for (const FolderEntry& entry : ListFolder(path_)) {
    const auto time = FinishedLogTime(entry);
    if (time && (!oldest || *time < oldest->first)) oldest.emplace(*time, entry.Name);
  }
  return oldest && RemoveFile(JoinPath(path_, oldest->second));
}

}  // namespace orvane
