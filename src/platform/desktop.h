#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bitmap.h"
#include "platform/lock_order.h"
#include "platform/window.h"

namespace orvane {

class Clock;
class Screen;

/// The window tree on a screen, and the loop that feeds it. Main thread only, except where said.
///
/// The loop serves one thing at a time: posted tasks first, then input, then painting, then timers.
class Desktop {
 public:
  Desktop(Screen& screen, Clock& clock, Size size);

  /// Shows the real window. Throws std::runtime_error, with a text for the user, when there is no display.
  void Open(const std::string& title);

  /// White, and as large as the screen.
  Window& Root() { return root_; }
  Clock& GetClock() const { return clock_; }
  Window* FocusedWindow() const { return focus_.Get(); }
  /// The window of the innermost modal loop, if one runs.
  Window* ModalWindow() const;

  /// The user wants the real window closed. Runs in modal loops too.
  std::function<void()> OnCloseRequest;
  /// The real window has got the keyboard.
  std::function<void()> OnActivated;

  /// The main loop. Returns when termination is requested.
  void Run();
  /// A nested loop that drops all input outside the window. It asks `done` after everything it serves, and at the end
  /// gives the focus back to the last window outside that had it. Show and focus the window first.
  /// Returns false when it ended for another reason: termination, or the destruction of the window.
  bool RunModal(Window& window, const std::function<bool()>& done);
  /// Serves all that is waiting and paints, without blocking: for a caller that has its own loop.
  void ServePending();

  /// Ends every loop, innermost first; later ones end at once. SIGTERM and SIGINT do the same. Any thread.
  void RequestTermination();
  bool IsTerminating() const { return terminating_; }

  /// Runs the task on the main thread, in whichever loop is innermost. Any thread.
  void Post(std::function<void()> task);

  /// Paints and shows what is invalid now, for work that keeps the main thread from its loop.
  void PresentNow();
  /// Shows the areas inverted for a moment, blocking meanwhile.
  void Flash(std::span<const Rect> areas, int duration_ms);

  /// Brings the real window to the front.
  void Raise();
  void ShowWaitCursor(bool waiting);

 private:
  friend class Window;

  struct Timer {
    Window* Owner;
    int PeriodMs;
    std::int64_t DueMs;
  };
  struct PaintJob;

  bool Loop(const std::function<bool()>& done);
  bool ServeOne();
  bool ServeTask();
  bool ServeEvent();
  bool ServeTimer();
  std::optional<int> TimeToNextTimer() const;

  void DeliverKey(const ScreenEvent& event);
  void DeliverMouse(const ScreenEvent& event);
  bool TrackHeldKeys(const ScreenEvent& event);
  bool ModalWindowLetsThrough(Window& target, const ScreenEvent& event);
  Window& WindowAt(Point position);
  void MoveFocus(Window* window);
  Window* LastFocused(const std::function<bool(const Window&)>& wanted) const;

  void Expose(const Window& window);
  void NoteInvalidWindow();
  void PlanPainting(Window& window, Rect limit, bool invalid, std::vector<Rect>& uncovered,
                    std::vector<PaintJob>& jobs);
  Rect PaintInvalidWindows();

  Screen& screen_;
  Clock& clock_;
  Bitmap frame_;
  /// Where windows have come, gone or moved since the last painting.
  std::vector<Rect> exposed_;
  std::atomic<bool> needs_painting_ = true;
  std::atomic<std::thread::id> painting_thread_;

  std::vector<Timer> timers_;
  std::vector<WindowRef> modal_windows_;
  WindowRef focus_;
  /// The windows that have had the focus, the latest last.
  std::vector<WindowRef> focus_history_;
  WindowRef capture_;
  WindowRef last_pressed_;
  std::vector<KeyCode> held_keys_;
  /// Keys that were down when a modal loop ended. What is left of their presses is nobody's business.
  std::vector<KeyCode> spent_keys_;

  std::atomic<bool> terminating_ = false;
  PrivateMutex tasks_mutex_{"desktop tasks"};
  std::deque<std::function<void()>> tasks_ GUARDED_BY(tasks_mutex_);

  Window root_;
};

}  // namespace orvane
