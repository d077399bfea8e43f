/*
 * Runs a step function whenever a trigger wakes it, either on a thread of its own or when the
 * owner polls.
 */
#include "app/worker.h"

#include <utility>

#include "core/trigger.h"

namespace orvane {
namespace {

constexpr int kLongestWaitMs = 5000;

}  // namespace

Worker::Worker(Trigger& trigger, std::function<void()> step, Mode mode) : trigger_(trigger), step_(std::move(step)) {
  if (mode == Mode::OwnThread) thread_ = std::thread(&Worker::Loop, this);
}

Worker::~Worker() {
  // Set before the wake: a loop that woke first would see false and go on waiting.
  closing_ = true;
  trigger_.Wake();
  if (thread_.joinable()) thread_.join();
}

bool Worker::StepIfWoken() {
  if (!trigger_.Wait(0)) return false;
  step_();
  return true;
}

void Worker::Loop() {
  for (;;) {
    // The result is ignored, so the step also runs after a wait that timed out.
    trigger_.Wait(kLongestWaitMs);
    if (closing_) return;
    step_();
  }
}

}  // namespace orvane
