#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/lock_order.h"

namespace orvane {

/// Wakes one worker thread, with a flag that tells it whether there is news. Neither is ever lost: what is raised
/// while the worker is busy is there when it next looks. Thread-safe.
class Trigger {
 public:
  /// Sets the flag and wakes the worker.
  void Raise();

  /// Wakes the worker and leaves the flag as it is.
  void Wake();

  bool IsRaised() const;

  /// Clears the flag and returns what it was.
  bool Take();

  /// Returns when woken (true) or when the time is up (false).
  bool Wait(int timeout_ms);

 private:
  mutable PrivateMutex mutex_{"trigger"};
  std::condition_variable_any condition_;
  bool raised_ GUARDED_BY(mutex_) = false;
  bool woken_ GUARDED_BY(mutex_) = false;
};

struct Triggers {
  /// The drawing thread. Raised, it renders a new frame; only woken, it shows the last one again.
  Trigger MapDirty;

  /// The calculation thread. Raised, it runs the per-fix passes; only woken, just the vario pass.
  Trigger NewFixAvailable;

  /// The vario-gauge thread.
  Trigger VarioUpdated;

  /// The reach thread. Raised, it works out the reach from the fix it was last handed.
  Trigger ReachDue;
};

}  // namespace orvane
