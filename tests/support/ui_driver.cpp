/*
 * Lets the test and a "main" thread take strict turns. Run leaves a function in pending_, hands
 * over the turn and returns when the function has ended or a loop inside it waits with nothing to
 * do. A function given while a loop waits runs inside that Wait, so calls nest as dialogs do. The
 * turn changes under the mutex, which also orders access to the plain fields the two sides share.
 */
#include "support/ui_driver.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvane {

using Kind = ScreenEvent::Kind;

UiDriver::UiDriver(ManualClock& clock) : clock_(clock), thread_([this] { MainThread(); }) {}

UiDriver::~UiDriver() {
  // Loops still running must end first, or the thread would never get back to MainThread to see
  // stopping_.
  if (run_depth_ > 0) Terminate();
  stopping_ = true;
  HandOver(Turn::Main);
  thread_.join();
}

void UiDriver::HandOver(Turn to) {
  std::lock_guard lock(mutex_);
  turn_ = to;
  turn_changed_.notify_all();
}

void UiDriver::AwaitTurn(Turn turn) {
  std::unique_lock lock(mutex_);
  turn_changed_.wait(lock, [&] { return turn_ == turn; });
}

// The main thread's side

void UiDriver::MainThread() {
  for (AwaitTurn(Turn::Main); !stopping_; AwaitTurn(Turn::Main)) {
    RunPendingFunction();
    // No loop is waiting any more, so Advance must not stop for a timer left from one.
    next_timer_ms_.reset();
    HandOver(Turn::Test);
  }
}

void UiDriver::RunPendingFunction() {
  ++run_depth_;
  try {
    // Emptied before the call, because a nested Run fills pending_ again while this function is
    // still running.
    std::exchange(pending_, nullptr)();
  } catch (...) {
    // Run throws it again on the test's side; escaping from the thread, it would end the process.
    failure_ = std::current_exception();
  }
  --run_depth_;
}

void UiDriver::LockstepScreen::Wait(std::optional<int> timeout_ms) {
  if (TakeWakeUp() || timeout_ms == 0) return;
  // The hook may have made work for the loop, which therefore looks again before the turn is given
  // up.
  if (driver_.idle_hook_ && driver_.idle_hook_()) return;
  driver_.next_timer_ms_ = timeout_ms;
  driver_.HandOver(Turn::Test);
  driver_.AwaitTurn(Turn::Main);
  driver_.RunPendingFunction();
}

// The test's side

void UiDriver::Run(std::function<void()> function) {
  pending_ = std::move(function);
  HandOver(Turn::Main);
  AwaitTurn(Turn::Test);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void UiDriver::Advance(int milliseconds) {
  Settle();
  const std::int64_t end = clock_.Milliseconds() + milliseconds;
  for (std::int64_t left = milliseconds; left > 0; left = end - clock_.Milliseconds()) {
    // Advance(1000) with a timer that recurs every 300 ms moves the clock by 300, 300, 300 and
    // 100, settling after each step. Without a timer it moves in one step.
    clock_.Advance(std::min<std::int64_t>(left, next_timer_ms_.value_or(milliseconds)));
    Settle();
  }
}

void UiDriver::Send(ScreenEvent event) {
  screen_.Send(std::move(event));
  Settle();
}

void UiDriver::Press(KeyCode key, int held_ms) {
  KeyDown(key);
  if (held_ms > 0) Advance(held_ms);
  KeyUp(key);
}

void UiDriver::Type(std::string_view text) { Send({Kind::Text, 0, {}, std::string(text)}); }

void UiDriver::DoubleTap(Point point) {
  Tap(point);
  // The second press comes as DoubleClick in place of MouseDown, with a release of its own.
  Send({Kind::DoubleClick, 0, point});
  Send({Kind::MouseUp, 0, point});
}

void UiDriver::Drag(Point from, Point to, int duration_ms) {
  Send({Kind::MouseDown, 0, from});
  if (duration_ms > 0) Advance(duration_ms);
  if (to != from) Send({Kind::MouseMove, 0, to});
  Send({Kind::MouseUp, 0, to});
}

void UiDriver::Terminate() {
  if (run_depth_ == 0) return;
  Send({Kind::Termination});
  if (run_depth_ > 0) throw std::logic_error("A loop has survived the termination request");
}

Bitmap UiDriver::Screenshot() {
  Settle();
  return screen_.Look().Picture;
}

TestDesktop::TestDesktop(ManualClock& clock, Size size) : UiDriver(clock), desktop_(GetScreen(), clock, size) {
  // Returns once the desktop's loop waits, which leaves RunDepth at 1 until Terminate.
  Run([this] { desktop_.Run(); });
}

}  // namespace orvane
