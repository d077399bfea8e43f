#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files.h"

// A request to come to the front is a byte appended to the lock file.

namespace orvane {

InstanceLock::InstanceLock(std::string path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool InstanceLock::Acquire() {
  if (descriptor_ >= 0) return true;
  MakeParentFolders(path_);
  descriptor_ = open(NativePath(path_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(std::exchange(descriptor_, -1));
    AppendToFile(path_, "!");
    return false;
  }
  TakeRaiseRequest();  // One that is there already was meant for an earlier run.
  return true;
}

bool InstanceLock::TakeRaiseRequest() {
  return descriptor_ >= 0 && lseek(descriptor_, 0, SEEK_END) > 0 && ftruncate(descriptor_, 0) == 0;
}

}  // namespace orvane
