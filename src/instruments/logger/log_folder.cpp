#include "instruments/logger/log_folder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/text.h"
#include "instruments/logger/igc_records.h"

namespace orvane {
namespace {

constexpr std::string_view kWorkingName = "tmp.IGC";
constexpr std::uint64_t kLeastFreeKb = 750;
constexpr int kMostDeletions = 100;

/// Year, month, day and flight number. A name of another form counts as the oldest of all.
std::array<int, 4> FlightLogTime(const std::string& name) {
  std::array<int, 4> time{};
  auto& [year, month, day, flight] = time;
  if (std::sscanf(name.c_str(), "%4d-%2d-%2d-%*7s-%4d", &year, &month, &day, &flight) != 4) return {};
  return time;
}

bool IsFinishedLog(const FolderEntry& entry) {
  return !entry.IsFolder && !EqualsIgnoringCase(entry.Name, kWorkingName) &&
         (HasExtension(entry.Name, ".igc") || HasExtension(entry.Name, ".IGC"));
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
  auto logs = ListFolder(path_);
  std::erase_if(logs, std::not_fn(IsFinishedLog));
  const auto oldest =
      std::ranges::min_element(logs, {}, [](const FolderEntry& log) { return FlightLogTime(log.Name); });
  return oldest != logs.end() && RemoveFile(JoinPath(path_, oldest->Name));
}

}  // namespace orvane
