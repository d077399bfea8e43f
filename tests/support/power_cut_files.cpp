/*
 * Models what a disk keeps when the power fails, with the names of files tracked apart from their
 * data. Touches, renames and removals change only the present names; a file sync makes data last,
 * and a folder sync makes names last. CutPower then puts the real files back to the lasting state.
 * One mutex guards all of this, since syncs may be awaited from another thread.
 */
#include "support/power_cut_files.h"

#include <sys/resource.h>

#include <csignal>

namespace orvane {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

void PowerCutFiles::FailAfterSyncs(int syncs) {
  const std::lock_guard lock(mutex_);
  syncs_left_ = syncs;
}

void PowerCutFiles::CutPower() {
  const std::lock_guard lock(mutex_);
  // A name without an inode is one that lasts as absent, so its file goes. A file whose folder was
  // synced but whose data never was comes back empty.
  for (const auto& [path, inode] : lasting_names_) {
    if (inode) {
      PlainFiles().ReplaceFile(path, lasting_data_[*inode]);
    } else {
      PlainFiles().RemoveFile(path);
    }
  }
  // With the tracking cleared, the next touch of a file takes what is on the disk as lasting. The
  // sync counts stay.
  lasting_data_.clear();
  names_.clear();
  lasting_names_.clear();
  syncs_left_.reset();
}

int PowerCutFiles::SyncCount(std::string_view path) const {
  const std::lock_guard lock(mutex_);
  const auto count = sync_counts_.find(NativePath(path));
  return count == sync_counts_.end() ? 0 : count->second;
}

bool PowerCutFiles::AwaitSyncCount(std::string_view path, int count, std::chrono::milliseconds within) {
  std::unique_lock lock(mutex_);
  // The wait releases the mutex, so that Synced can count meanwhile.
  return synced_.wait_for(lock, within, [&] { return sync_counts_[NativePath(path)] >= count; });
}

void PowerCutFiles::Touching(const std::string& path) {
  const std::lock_guard lock(mutex_);
  Track(path);
}

void PowerCutFiles::Synced(const std::string& path, std::uint64_t size) {
  {
    const std::lock_guard lock(mutex_);
    ++sync_counts_[path];
    const auto inode = names_.find(path);
    // PowerIsOn stands first because it uses up one of the syncs left, even when the file is not
    // tracked.
    if (PowerIsOn() && inode != names_.end() && inode->second) {
      lasting_data_[*inode->second] = ReadWholeFile(path).value_or("").substr(0, size);
    }
  }
  synced_.notify_all();
}

void PowerCutFiles::Renamed(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  // The inode moves with its data, but `lasting_names_` stays as it was: a cut before the folder's
  // sync brings back the old names.
  names_[to] = names_[from];
  names_[from].reset();
}

void PowerCutFiles::Removed(const std::string& path) {
  const std::lock_guard lock(mutex_);
  names_[path].reset();
}

void PowerCutFiles::FolderSynced(const std::string& folder) {
  const std::lock_guard lock(mutex_);
  if (!PowerIsOn()) return;
  for (const auto& [path, inode] : names_) {
    // Absent names are copied too, which is how a removal comes to last.
    if (FolderOf(path) == folder) lasting_names_[path] = inode;
  }
}

void PowerCutFiles::Track(const std::string& path) {
  const auto name = names_.find(path);
  // A file that is already tracked keeps its inode, so touching it again does not disturb its
  // lasting data.
  if (name != names_.end() && name->second) return;
  if (name == names_.end()) {
    // What is there before the first touch counts as safe.
    if (const auto content = ReadWholeFile(path)) {
      lasting_data_[next_inode_] = *content;
      names_[path] = lasting_names_[path] = next_inode_++;
      return;
    }
    lasting_names_[path].reset();
  }
  // A file about to be made: its data lasts from its first sync, its name from its folder's.
  lasting_data_[next_inode_] = "";
  names_[path] = next_inode_++;
}

bool PowerCutFiles::PowerIsOn() {
  // Without a limit the power stays on. With 2 syncs left, two calls return true and later ones
  // false, so it must be called just once for each sync.
  if (!syncs_left_) return true;
  if (*syncs_left_ == 0) return false;
  --*syncs_left_;
  return true;
}

void LimitFileSize(std::uint64_t bytes, void (*on_signal)(int)) {
  // The handler is in place before the limit, so the first write beyond it already finds the
  // handler.
  std::signal(SIGXFSZ, on_signal);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// SIGKILL cannot be caught, so the process ends without running destructors or flushing buffers.
void CutThePower(int) { raise(SIGKILL); }

}  // namespace orvane
