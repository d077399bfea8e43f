#include "core/loading_marker.h"

#include <algorithm>

#include "platform/files.h"
#include "util/text.h"

// The marker holds one line for each file: the number of runs in a row that stopped while it loaded, a blank, the
// name of its setting, "=" and the path.

namespace orvane {
namespace {

/// Far more than the few names of one batch; anything longer was not written by us.
constexpr std::uint64_t kLargestMarker = 64 << 10;

}  // namespace

LoadingMarker::LoadingMarker(std::string_view settings_path, FileLayer& files)
    : path_(std::string(settings_path) + ".loading"), files_(files) {}

void LoadingMarker::Loading(const std::vector<Entry>& entries) {
  TakeEarlierMarker();
  bool changed = false;
  for (const Entry& file : entries) {
    const auto earlier = std::ranges::find(*earlier_, file, &Marked::File);
    const int stops = earlier == earlier_->end() ? 0 : earlier->Stops;
    // One that is to be skipped cannot stop this run; SkipsOnce takes it.
    if (stops >= kStopsBeforeSkipping) continue;
    // What the last run left counts for the first load of this run only.
    if (earlier != earlier_->end()) earlier_->erase(earlier);
    loading_.push_back({file, stops + 1});
    changed = true;
  }
  if (changed) Store();
}

void LoadingMarker::Loaded(const std::vector<Entry>& entries) {
  bool changed = false;
  for (const Entry& file : entries) {
    const auto found = std::ranges::find(loading_, file, &Marked::File);
    if (found == loading_.end()) continue;
    loading_.erase(found);
    changed = true;
  }
  if (changed) Store();
}

bool LoadingMarker::SkipsOnce(std::string_view setting, std::string_view path) {
  TakeEarlierMarker();
  const Entry file = {std::string(setting), std::string(path)};
  const auto found = std::ranges::find(*earlier_, file, &Marked::File);
  if (found == earlier_->end() || found->Stops < kStopsBeforeSkipping) return false;
  earlier_->erase(found);
  return true;
}

void LoadingMarker::TakeEarlierMarker() {
  if (earlier_) return;
  const auto bytes = ReadWholeFile(path_, kLargestMarker);
  earlier_ = bytes ? Parse(*bytes) : std::vector<Marked>();
  if (bytes || FileExists(path_)) Store();
}

std::vector<LoadingMarker::Marked> LoadingMarker::Parse(std::string_view bytes) {
  std::vector<Marked> entries;
  while (!bytes.empty()) {
    const auto end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto blank = line.find(' ');
    const auto equals = line.find('=');
    if (blank == std::string_view::npos || equals == std::string_view::npos || equals < blank + 2) continue;
    const auto stops = ParseInt(line.substr(0, blank));
    if (!stops || *stops < 1) continue;
    const Entry file = {std::string(line.substr(blank + 1, equals - blank - 1)), std::string(line.substr(equals + 1))};
    entries.push_back({file, *stops});
  }
  return entries;
}

void LoadingMarker::Store() {
  if (loading_.empty()) {
    if (files_.RemoveFile(path_)) files_.SyncFolderOf(path_);
    return;
  }
  std::string content;
  for (const auto& [file, stops] : loading_) {
    content.append(std::to_string(stops)).append(" ").append(file.Setting).append("=").append(file.Path).append("\n");
  }
  // At the first start the settings folder is made by the first write of the settings.
  if (!files_.ReplaceFile(path_, content) && MakeParentFolders(path_)) files_.ReplaceFile(path_, content);
}

}  // namespace orvane
