#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/desktop.h"
#include "platform/off_screen.h"
#include "support/manual_clock.h"

namespace orvane {

/// Plays the user, so that a test reads straight down although modal loops block.
///
/// The driver has a "main" thread that takes turns with the test. Each call below lets that thread work until it has
/// nothing left to do, so between calls the test may look at anything. What may open a dialog must go through Run.
/// An exception on the main thread is thrown again in the test.
///
///     ui.Run([&] { answer = AskSomething(); });  // Returns with the dialog open.
///     ui.Advance(1000);
///     ui.Press(kKeyReturn);                      // Returns with `answer` set.
///
/// Call Terminate before destroying what a loop that still runs is using.
class UiDriver {
 public:
  explicit UiDriver(ManualClock& clock);
  ~UiDriver();

  /// For the Desktop under test.
  OffScreen& GetScreen() { return screen_; }

  /// Runs on the main thread whenever it is about to wait, until it answers false ("there was nothing to do").
  void SetIdleHook(std::function<bool()> hook) { idle_hook_ = std::move(hook); }

  /// Runs the function on the main thread, inside the innermost loop if there is one.
  void Run(std::function<void()> function);
  /// Lets the main thread serve what the test or other threads have posted or invalidated.
  void Settle() {
    Run([] {});
  }
  /// How many of the functions given to Run have not returned yet.
  int RunDepth() const { return run_depth_; }
  /// Moves the clock, stopping at each timer on the way.
  void Advance(int milliseconds);

  void KeyDown(KeyCode key) { Send({ScreenEvent::Kind::KeyDown, key}); }
  void KeyUp(KeyCode key) { Send({ScreenEvent::Kind::KeyUp, key}); }
  void Press(KeyCode key, int held_ms = 0);
  /// As characters, without the keys that would make them.
  void Type(std::string_view text);

  /// Two taps are never taken for a double one.
  void Tap(Point point, int held_ms = 0) { Drag(point, point, held_ms); }
  void Tap(const Window& window) { Tap(window.ScreenRect().Centre()); }
  void DoubleTap(Point point);
  void Drag(Point from, Point to, int duration_ms = 0);

  void RequestClose() { Send({ScreenEvent::Kind::CloseRequest}); }
  /// As SIGTERM does. Returns when every loop has ended.
  void Terminate();
  void Send(ScreenEvent event);

  /// What has been presented, after settling.
  Bitmap Screenshot();

 private:
  class LockstepScreen : public OffScreen {
   public:
    explicit LockstepScreen(UiDriver& driver) : driver_(driver) {}
    void Wait(std::optional<int> timeout_ms) override;

   private:
    UiDriver& driver_;
  };

  enum class Turn { Test, Main };

  void MainThread();
  void HandOver(Turn to);
  void AwaitTurn(Turn turn);
  void RunPendingFunction();

  ManualClock& clock_;
  LockstepScreen screen_{*this};
  std::function<bool()> idle_hook_;

  std::mutex mutex_;
  std::condition_variable turn_changed_;
  Turn turn_ = Turn::Test;

  // These belong to whoever has the turn.
  std::function<void()> pending_;
  std::optional<int> next_timer_ms_;
  std::exception_ptr failure_;
  int run_depth_ = 0;
  bool stopping_ = false;

  std::thread thread_;
};

/// A driver with a desktop of its own, whose main loop is running: for testing windows and dialogs without a program.
class TestDesktop : public UiDriver {
 public:
  explicit TestDesktop(ManualClock& clock, Size size = {640, 480});
  ~TestDesktop() { Terminate(); }

  Desktop& GetDesktop() { return desktop_; }
  Window& Root() { return desktop_.Root(); }

 private:
  Desktop desktop_;
};

}  // namespace orvane
