#include "core/trigger.h"

#include <chrono>
#include <utility>

namespace orvane {

void Trigger::Raise() {
  const std::lock_guard guard(mutex_);
  raised_ = true;
  woken_ = true;
  condition_.notify_one();
}

void Trigger::Wake() {
  const std::lock_guard guard(mutex_);
  woken_ = true;
  condition_.notify_one();
}

bool Trigger::IsRaised() const {
  const std::lock_guard guard(mutex_);
  return raised_;
}

bool Trigger::Take() {
  const std::lock_guard guard(mutex_);
  return std::exchange(raised_, false);
}

bool Trigger::Wait(int timeout_ms) {
  std::unique_lock lock(mutex_);
  if (timeout_ms > 0) condition_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return woken_; });
  return std::exchange(woken_, false);
}

}  // namespace orvane
