#pragma once

#include <functional>
#include <thread>

#include "core/shared.h"

namespace orvane {

class Trigger;

/// Runs one step of work each time its trigger wakes it, and after five seconds without that.
class Worker {
 public:
  enum class Mode {
    OwnThread,
    /// No thread is started; the owner calls `StepIfWoken`.
    Stepped,
  };

  Worker(Trigger& trigger, std::function<void()> step, Mode mode);
  /// Waits for the step that is running.
  ~Worker();

  /// Whether there was anything to do.
  bool StepIfWoken();

 private:
  void Loop();

  Trigger& trigger_;
  std::function<void()> step_;
  Shared<bool> closing_;
  std::thread thread_;
};

}  // namespace orvane
