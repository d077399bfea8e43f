/*
 * Keeps the chosen index of a list, and fills two kinds of list: plain texts and files found on
 * disk. Every new index passes through StoreInteger, which guards the range and refreshes the
 * display; Step adds the Change report. A scan walks the folder tree and appends through AddFile.
 * Lookup searches only what has been added so far, so it belongs after the scan.
 */
#include "ui/fields/choice_fields.h"

#include <algorithm>

#include "core/data_folder.h"
#include "platform/files.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kMaxEnumTexts = 99;
constexpr int kMaxFileEntries = 100;

bool FirstOccurrenceEnds(std::string_view name, std::string_view suffix) {
  // A suffix that also occurs earlier is refused: in "a.prf.prf" the first ".prf" is at 1, not at
  // 5.
  return name.ends_with(suffix) && name.find(suffix) == name.size() - suffix.size();
}

bool CheckFilter(std::string_view name, std::string_view suffix) {
  return suffix.empty() || FirstOccurrenceEnds(name, suffix) || FirstOccurrenceEnds(name, ToUpper(suffix));
}

}  // namespace

void DataFieldChoice::StoreInteger(int index) {
  if (index < GetCount()) index_ = std::max(index, 0);
  RefreshDisplay();
}

void DataFieldChoice::Step(int direction) {
  const int index = index_ + direction;
  if (index < 0 || index >= GetCount()) return;
  StoreInteger(index);
  Notify(DataAccessMode::Change);
}

void DataFieldEnum::AddEnumText(std::string_view text) {
  if (GetCount() < kMaxEnumTexts) texts_.emplace_back(text);
  RefreshDisplay();
}

DataFieldFileReader::DataFieldFileReader(const DataFolder& data_folder, DataAccessCallback on_access)
    : DataFieldChoice(std::move(on_access)), data_folder_(data_folder) {}

void DataFieldFileReader::ScanDirectoryTop(std::string_view pattern) {
  std::vector<std::string> visited;
  // Drops the leading "*", so "*.prf" becomes ".prf". An empty suffix lets every file through.
  ScanDirectory(data_folder_.GetDataPath(), pattern.substr(pattern.empty() ? 0 : 1), visited);
  // Sorting starts at 1 because the empty entry has to stay at index 0, where Lookup ends without
  // a match.
  std::stable_sort(files_.begin() + 1, files_.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
  RefreshDisplay();
}

void DataFieldFileReader::ScanDirectory(const std::string& folder, std::string_view suffix,
                                        std::vector<std::string>& visited) {
  // A symbolic link can lead back to a folder that is being scanned.
  std::string identity = CanonicalPath(folder);
  if (std::ranges::find(visited, identity) != visited.end()) return;
  visited.push_back(std::move(identity));

  const std::vector<FolderEntry> entries = ListFolder(folder);
  // Files come before subfolders, so those nearer the top get their places first if the list fills
  // up.
  for (const FolderEntry& entry : entries) {
    if (!entry.IsFolder && CheckFilter(entry.Name, suffix)) AddFile(entry.Name, JoinPath(folder, entry.Name));
  }
  for (const FolderEntry& entry : entries) {
    if (entry.IsFolder) ScanDirectory(JoinPath(folder, entry.Name), suffix, visited);
  }
}

void DataFieldFileReader::AddFile(std::string_view name, std::string_view path) {
  if (GetCount() < kMaxFileEntries) files_.push_back({std::string(name), std::string(path)});
}

void DataFieldFileReader::Lookup(std::string_view path) {
  const std::string wanted = NativePath(path);
  // Entry 0 is never compared. Of several equal paths the last one is chosen.
  int index = GetCount() - 1;
  while (index > 0 && NativePath(files_[index].Path) != wanted) --index;
  Set(index);
}

}  // namespace orvane
