/*
 * Runs the program's windows from one loop, which serves one thing at a time: posted tasks first,
 * then screen events, then due timers, and waits when there is nothing. A dialog runs the same
 * loop nested, with its window on a stack whose top decides what input gets through. Keys go to
 * the focused window and on to its parents, the mouse to the capturing window or the one under the
 * pointer. Handlers may destroy windows, so a WindowRef is tested again after such calls.
 */
#include "platform/desktop.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/icon.h"
#include "platform/screen.h"

namespace orvane {
namespace {

using Kind = ScreenEvent::Kind;

constexpr Size kProgramIconSize{64, 64};

}  // namespace

Desktop::Desktop(Screen& screen, Clock& clock, Size size)
    : screen_(screen), clock_(clock), frame_(size), root_(*this, size) {}

void Desktop::Open(const std::string& title) {
  screen_.Open(title, frame_.Extent(), Icon("orvane").Render(kProgramIconSize));
  root_.Invalidate();
}

void Desktop::Raise() { screen_.Raise(); }
void Desktop::ShowWaitCursor(bool waiting) { screen_.ShowWaitCursor(waiting); }

// Loops

void Desktop::Run() {
  Loop([] { return false; });
}

// False on termination, or when the window no longer exists at the end.
bool Desktop::RunModal(Window& window, const std::function<bool()>& done) {
  const WindowRef modal = &window;
  // The current focus will not do, as it may already lie inside the dialog.
  const WindowRef focused_before =
      LastFocused([&](const Window& other) { return other.IsShown() && !window.Encloses(&other); });
  capture_ = {};
  modal_windows_.push_back(modal);
  const bool finished = Loop([&] { return !modal || done(); }) && modal;
  modal_windows_.pop_back();
  capture_ = {};
  // The next press counts as a first one, even on the window that was pressed before the dialog
  // opened.
  last_pressed_ = {};
  // Keys still down, such as an Enter that closed the dialog, stay silent until they are released
  // or pressed anew.
  spent_keys_ = held_keys_;
  MoveFocus(focused_before.Get());
  return finished;
}

Window* Desktop::ModalWindow() const { return modal_windows_.empty() ? nullptr : modal_windows_.back().Get(); }

bool Desktop::Loop(const std::function<bool()>& done) {
  while (!terminating_) {
    if (done()) return true;
    if (!ServeOne()) screen_.Wait(TimeToNextTimer());
  }
  return false;
}

void Desktop::ServePending() {
  while (ServeOne()) {
  }
}

bool Desktop::ServeOne() {
  // One piece of work per call lets Loop test `done` in between. Timers get their turn only when
  // no task or event is left.
  if (ServeTask() || ServeEvent()) return true;
  PresentNow();
  return ServeTimer();
}

void Desktop::RequestTermination() {
  terminating_ = true;
  screen_.Wake();
}

void Desktop::Post(std::function<void()> task) {
  {
    ScopedLock lock(tasks_mutex_);
    tasks_.push_back(std::move(task));
  }
  screen_.Wake();
}

bool Desktop::ServeTask() {
  std::function<void()> task;
  {
    ScopedLock lock(tasks_mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  // Runs with the lock released, so the task may call Post itself.
  task();
  return true;
}

// Timers

bool Desktop::ServeTimer() {
  const auto timer = std::ranges::min_element(timers_, {}, &Timer::DueMs);
  // Missed ticks are merged: due at 1000 with a period of 250 and served at 1600, a timer ticks
  // once and is next due at 1750.
  const std::int64_t now = clock_.Milliseconds();
  if (timer == timers_.end() || timer->DueMs > now) return false;
  // Staying on the original beat keeps a late tick from slowing down whatever counts them.
  timer->DueMs += ((now - timer->DueMs) / timer->PeriodMs + 1) * timer->PeriodMs;
  // Comes after the new due time is stored, because the handler may change timers_ and leave
  // `timer` pointing nowhere.
  timer->Owner->OnTimer();
  return true;
}

std::optional<int> Desktop::TimeToNextTimer() const {
  const auto timer = std::ranges::min_element(timers_, {}, &Timer::DueMs);
  if (timer == timers_.end()) return std::nullopt;
  return static_cast<int>(std::max<std::int64_t>(timer->DueMs - clock_.Milliseconds(), 0));
}

// Input

bool Desktop::ServeEvent() {
  const std::optional<ScreenEvent> event = screen_.TakeEvent();
  if (!event) return false;
  switch (event->What) {
    case Kind::KeyDown:
    case Kind::KeyRepeat:
    case Kind::KeyUp:
    case Kind::Text:
      if (TrackHeldKeys(*event)) DeliverKey(*event);
      break;
    case Kind::MouseDown:
    case Kind::DoubleClick:
    case Kind::MouseMove:
    case Kind::MouseUp:
      DeliverMouse(*event);
      break;
    case Kind::Activated:
      if (OnActivated) OnActivated();
      break;
    case Kind::Exposed:
      screen_.Present(frame_, frame_.Area());
      break;
    case Kind::CloseRequest:
      if (OnCloseRequest) OnCloseRequest();
      break;
    case Kind::Termination:
      terminating_ = true;
      break;
  }
  return true;
}

/// False for the rest of a press that has already closed a dialog.
bool Desktop::TrackHeldKeys(const ScreenEvent& event) {
  if (event.What == Kind::Text) return true;
  const bool spent = std::ranges::count(spent_keys_, event.Key) > 0;
  if (event.What == Kind::KeyRepeat) return !spent;
  // A new press ends the silence as well, even if the release never arrived.
  std::erase(spent_keys_, event.Key);
  std::erase(held_keys_, event.Key);
  if (event.What == Kind::KeyUp) return !spent;
  held_keys_.push_back(event.Key);
  return true;
}

void Desktop::DeliverKey(const ScreenEvent& event) {
  // A timer may have handed the focus to a window behind the dialog, which must not leave the dialog deaf.
  if (Window* modal = ModalWindow(); modal && !modal->Encloses(FocusedWindow())) {
    Window* inside = LastFocused([&](const Window& window) { return window.IsShown() && modal->Encloses(&window); });
    MoveFocus(inside ? inside : modal);
  }
  if (!focus_ || !ModalWindowLetsThrough(*focus_.Get(), event)) return;

  for (WindowRef window = focus_; window; window = window->parent_) {
    const bool taken = event.What == Kind::Text    ? window->OnChar(event.Text)
                       : event.What == Kind::KeyUp ? window->OnKeyUp(event.Key)
                                                   : window->OnKeyDown(event.Key);
    // The window is tested before the loop reads its parent, as the handler may have destroyed it.
    // The modal window is the last one asked, so keys do not reach what lies behind it.
    if (taken || !window || window.Get() == ModalWindow()) return;
  }
}

void Desktop::DeliverMouse(const ScreenEvent& event) {
  const WindowRef window = capture_ ? capture_ : &WindowAt(event.Position);
  // OnModalInput may destroy the window, hence the test after it.
  if (!ModalWindowLetsThrough(*window.Get(), event) || !window) return;

  const Point point = event.Position - window->ScreenRect().TopLeft();
  if (event.What == Kind::MouseMove) return window->OnMouseMove(point);
  if (event.What == Kind::MouseUp) return window->OnMouseUp(point);
  // Two quick clicks on different windows are two plain presses.
  const bool pressed_again = std::exchange(last_pressed_, window).Get() == window.Get();
  if (event.What == Kind::DoubleClick && pressed_again) return window->OnDoubleClick(point);
  window->OnMouseDown(point);
}

// OnModalInput is asked only about input for windows the dialog encloses; true from it withholds
// the event.
bool Desktop::ModalWindowLetsThrough(Window& target, const ScreenEvent& event) {
  Window* modal = ModalWindow();
  return !modal || (modal->Encloses(&target) && !modal->OnModalInput(event));
}

Window& Desktop::WindowAt(Point position) {
  for (Window* window = &root_;;) {
    // Later children win where they overlap. With a child at (100, 50), the position (130, 60)
    // becomes (30, 10) for the next round.
    const auto child = std::find_if(window->children_.rbegin(), window->children_.rend(), [&](const Window* candidate) {
      return candidate->visible_ && candidate->bounds_.Contains(position);
    });
    if (child == window->children_.rend()) return *window;
    window = *child;
    position = position - window->bounds_.TopLeft();
  }
}

void Desktop::MoveFocus(Window* window) {
  if (window == FocusedWindow()) return;
  const WindowRef gaining = window;
  const WindowRef losing = std::exchange(focus_, gaining);
  // Keeps a window in the history only once, at its latest place, and drops entries that have
  // become empty.
  std::erase_if(focus_history_, [&](const WindowRef& entry) { return !entry || entry.Get() == window; });
  focus_history_.push_back(gaining);

  if (losing) losing->OnKillFocus(window);
  // OnKillFocus may have moved the focus on or destroyed the gaining window.
  if (gaining && gaining->HasFocus()) gaining->OnSetFocus(losing.Get());
}

Window* Desktop::LastFocused(const std::function<bool(const Window&)>& wanted) const {
  const auto found = std::find_if(focus_history_.rbegin(), focus_history_.rend(),
                                  [&](const WindowRef& entry) { return entry && wanted(*entry.Get()); });
  return found == focus_history_.rend() ? nullptr : found->Get();
}

}  // namespace orvane
