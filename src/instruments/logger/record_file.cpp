#include "instruments/logger/record_file.h"

#include <chrono>
#include <utility>

namespace orvane {
namespace {

constexpr std::chrono::seconds kSyncInterval(1);

}  // namespace

std::unique_ptr<RecordFile> RecordFile::Create(FileLayer& files, std::string_view path) {
  auto file = files.Open(path, File::Mode::Append);
  if (!file) return nullptr;
  // Else a power cut may take the file, and with it every record that was synced, when the folder forgets its name.
  files.SyncFolderOf(path);
  return std::make_unique<RecordFile>(std::move(*file));
}

RecordFile::RecordFile(File file) : file_(std::move(file)), size_(file_.Size()), syncer_(&RecordFile::SyncLoop, this) {}

RecordFile::~RecordFile() {
  {
    const ScopedLock lock(mutex_);
    closing_ = true;
  }
  closed_.notify_one();
  syncer_.join();
  file_.Sync();
}

bool RecordFile::Append(std::string_view record) {
  if (!file_.Write(record)) {
    file_.Truncate(size_);
    return false;
  }
  size_ += record.size();
  const ScopedLock lock(mutex_);
  unsynced_ = true;
  return !sync_failed_;
}

void RecordFile::SyncLoop() {
  UniqueLock lock(mutex_);
  while (!closed_.wait_for(lock, kSyncInterval, [this]() REQUIRES(mutex_) { return closing_; })) {
    if (!std::exchange(unsynced_, false)) continue;
    lock.unlock();
    const bool synced = file_.Sync();
    lock.lock();
    sync_failed_ = !synced;
  }
}

}  // namespace orvane
