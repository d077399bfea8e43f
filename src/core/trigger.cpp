/*
 * Keeps two flags under one mutex, each cleared by its own reader: Wait clears woken_ and Take
 * clears raised_.
 */
#include "core/trigger.h"

#include <chrono>
#include <utility>

namespace orvane {

void Trigger::Raise() {
  const ScopedLock guard(mutex_);
  raised_ = true;
  woken_ = true;
  condition_.notify_one();
}

void Trigger::Wake() {
  const ScopedLock guard(mutex_);
  woken_ = true;
  condition_.notify_one();
}

bool Trigger::IsRaised() const {
  const ScopedLock guard(mutex_);
  return raised_;
}

bool Trigger::Take() {
  const ScopedLock guard(mutex_);
  return std::exchange(raised_, false);
}

bool Trigger::Wait(int timeout_ms) {
  UniqueLock lock(mutex_);
  if (timeout_ms > 0) {
    // The predicate ignores spurious wake-ups and returns at once if woken_ was set beforehand.
    condition_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this]() REQUIRES(mutex_) { return woken_; });
  }
  return std::exchange(woken_, false);
}

}  // namespace orvane
