#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileLayer;

/// Keeps a file that stops the program while it loads from stopping every start, without touching the settings:
/// while a batch of files loads, a small file beside the settings names those that have not loaded yet, and it goes
/// when all have. A file that was loading when the last two runs stopped is skipped once, and its setting stays as the
/// pilot chose it. One stop is not enough, since that is more often the pilot's switch or a flat battery than the file.
///
/// Each change of the marker is synced, since a load that hangs is ended by cutting the power, and a change lost to a
/// power cut soon after a start would count a stop against a file that had loaded. Main thread.
class LoadingMarker {
 public:
  /// One file that is loading: the name of its setting, and its path.
  struct Entry {
    std::string Setting;
    std::string Path;

    bool operator==(const Entry&) const = default;
  };

  /// How many runs in a row must have stopped while a file loaded before it is skipped.
  static constexpr int kStopsBeforeSkipping = 2;

  /// Beside the settings file at `settings_path`, written through `files`.
  LoadingMarker(std::string_view settings_path, FileLayer& files);
  LoadingMarker(const LoadingMarker&) = delete;

  const std::string& Path() const { return path_; }

  /// These are about to load. Loaded takes each off as it has loaded, or all that are left at the end of the batch;
  /// batches may nest.
  void Loading(const std::vector<Entry>& entries);
  void Loaded(const std::vector<Entry>& entries);

  /// Whether this load is to be skipped, since the runs before stopped while the file loaded. True once for each.
  bool SkipsOnce(std::string_view setting, std::string_view path);

 private:
  struct Marked {
    Entry File;
    /// Runs in a row that stopped while it loaded.
    int Stops = 0;
  };

  static std::vector<Marked> Parse(std::string_view bytes);
  /// Reads and removes what the last run left, before this run first writes the marker.
  void TakeEarlierMarker();
  void Store();

  const std::string path_;
  FileLayer& files_;
  std::optional<std::vector<Marked>> earlier_;
  std::vector<Marked> loading_;
};

}  // namespace orvane
