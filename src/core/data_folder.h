#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

/// The folder of the pilot's files, and the marker that stands for it in stored paths. It never changes, so any thread
/// may use it.
class DataFolder {
 public:
  explicit DataFolder(std::string path);

  /// OrvaneData in the user's documents folder.
  static std::string DefaultPath();

  /// A file in the folder, or the folder itself for an empty name.
  std::string GetDataPath(std::string_view name = {}) const;

  /// Where a write that the program makes on its own to this path lands, links resolved; nothing when a link leads it
  /// out of the folder, or nowhere yet.
  std::optional<std::string> ResolveInside(std::string_view path) const;

  /// Makes a folder inside the data folder, and the data folder too when it is missing.
  bool CreateDataDirectory(std::string_view name = {}) const;

  /// From the stored form "%LOCAL_PATH%\\name" to a full path. A path without the marker is returned as it is.
  std::string ExpandDataPath(std::string_view stored) const;
  /// To the stored form, which has backslashes. A path outside the folder is returned as it is.
  std::string ContractDataPath(std::string_view path) const;

 private:
  std::string path_;
};

}  // namespace orvane
