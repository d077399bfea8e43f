#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace orvane {

/// Catches SIGTERM and SIGINT while it exists, and reports them from a thread of its own, where anything may be called.
/// A process can have only one at a time.
class TerminationWatch {
 public:
  explicit TerminationWatch(std::function<void()> on_signal);
  ~TerminationWatch();

 private:
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace orvane
