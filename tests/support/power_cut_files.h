#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

/// A file layer that follows what has reached the disk, and cuts the power on demand: then every file that was
/// written through it is put back as the disk held it. Data that was written but not synced is lost; a new name, a
/// rename and a deletion last only once their folder has been synced. A file it has not touched yet counts as safe on
/// the disk. Thread-safe.
///
///     PowerCutFiles files;
///     PersistFile persist(folder, files, ...);
///     persist.SaveCalculationsPersist(derived);
///     files.CutPower();
class PowerCutFiles final : public FileLayer {
 public:
  /// The power goes after this many more syncs of files or folders; the program runs on, but nothing more reaches the
  /// disk.
  void FailAfterSyncs(int syncs);
  /// Leaves on the disk only what had reached it. Nothing may write meanwhile.
  void CutPower();

  /// How often a file has been synced since it was first touched.
  int SyncCount(std::string_view path) const;
  /// For a sync that another thread makes. False when `count` syncs have not been made in time.
  bool AwaitSyncCount(std::string_view path, int count, std::chrono::milliseconds within = std::chrono::seconds(5));

 protected:
  void Touching(const std::string& path) override;
  void Synced(const std::string& path, std::uint64_t size) override;
  void Renamed(const std::string& from, const std::string& to) override;
  void Removed(const std::string& path) override;
  void FolderSynced(const std::string& folder) override;

 private:
  using Inode = int;

  void Track(const std::string& path);
  bool PowerIsOn();

  mutable std::mutex mutex_;
  std::condition_variable synced_;
  /// What the disk holds of each file's data.
  std::map<Inode, std::string> lasting_data_;
  /// The names as they are now, and as the disk holds them, of every path touched.
  std::map<std::string, std::optional<Inode>> names_;
  std::map<std::string, std::optional<Inode>> lasting_names_;
  std::map<std::string, int> sync_counts_;
  std::optional<int> syncs_left_;
  Inode next_inode_ = 0;
};

/// From now on a write beyond this size raises SIGXFSZ, part of the way through.
void LimitFileSize(std::uint64_t bytes, void (*on_signal)(int));
/// For LimitFileSize: the process dies where the write stopped, as it would in a power cut.
void CutThePower(int);

}  // namespace orvane
