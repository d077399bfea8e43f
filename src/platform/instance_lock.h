#pragma once

#include <string>

namespace orvane {

/// Keeps a second copy of the program from running. The system releases it when the process ends, however it ends.
class InstanceLock {
 public:
  /// `path` names a file of its own, for instance the settings file with ".lock" added.
  explicit InstanceLock(std::string path);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  /// False when another instance holds the lock; that one has then been asked to come to the front. Where no lock can
  /// be made at all (a read-only disk) the result is true, since the pilot needs the program more than the lock.
  bool Acquire();

  /// Whether another start has asked for the front since the last call. Cheap enough for every timer tick.
  bool TakeRaiseRequest();

 private:
  std::string path_;
  int descriptor_ = -1;
};

}  // namespace orvane
