/*
 * Keeps the tree of windows and reports to the Desktop what has to be shown anew. Changes of
 * place, visibility and order go through Desktop::Expose. Mouse capture and timers are kept in the
 * Desktop, and the windows change them there.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/desktop.h"

namespace orvane {

Window::Window(Desktop& desktop, Size size) : desktop_(desktop), bounds_(Rect::At({}, size)) {}

Window::Window(Window& parent, Rect bounds, bool visible)
    : desktop_(parent.desktop_), parent_(&parent), bounds_(bounds), visible_(visible) {
  parent.children_.push_back(this);
  desktop_.Expose(*this);
}

Window::~Window() {
  *self_ = nullptr;
  StopTimer();
  // The children live on without a parent, and their own destructors then leave this window's list
  // alone.
  for (Window* child : children_) child->parent_ = nullptr;
  if (parent_) {
    desktop_.Expose(*this);
    std::erase(parent_->children_, this);
  }
}

bool Window::Encloses(const Window* other) const {
  while (other && other != this) other = other->parent_;
  return other != nullptr;
}

// Adds up the corners on the way to the root: (5, 5) in a parent at (10, 20) is (15, 25).
Rect Window::ScreenRect() const { return parent_ ? bounds_.Moved(parent_->ScreenRect().TopLeft()) : bounds_; }

void Window::SetBounds(Rect bounds) {
  if (bounds == bounds_) return;
  const bool resized = bounds.Extent() != bounds_.Extent();
  // Exposed once with the old bounds and once with the new, as both places change.
  desktop_.Expose(*this);
  bounds_ = bounds;
  desktop_.Expose(*this);
  if (resized) OnResize();
}

// Only the root is shown without a parent, so orphaned windows are not.
bool Window::IsShown() const { return visible_ && (parent_ ? parent_->IsShown() : this == &desktop_.root_); }

void Window::SetVisible(bool visible) {
  if (visible == visible_) return;
  desktop_.Expose(*this);
  visible_ = visible;
  desktop_.Expose(*this);
  // Also ends a capture held by a descendant, which is hidden along with this window.
  if (!visible && Encloses(desktop_.capture_.Get())) desktop_.capture_ = {};
}

void Window::BringToFront() { MoveAmongSiblings(true); }
void Window::SendToBack() { MoveAmongSiblings(false); }

void Window::MoveAmongSiblings(bool to_front) {
  if (!parent_) return;
  std::vector<Window*>& siblings = parent_->children_;
  if ((to_front ? siblings.back() : siblings.front()) == this) return;
  std::erase(siblings, this);
  siblings.insert(to_front ? siblings.end() : siblings.begin(), this);
  desktop_.Expose(*this);
}

void Window::Invalidate() {
  // Set first, so that the flag already stands when the Desktop is told.
  invalid_ = true;
  desktop_.NoteInvalidWindow();
}

void Window::Post(std::function<void()> task) {
  // The reference is tested when the task runs, not when it is posted.
  desktop_.Post([window = WindowRef(this), task = std::move(task)] {
    if (window) task();
  });
}

bool Window::HasFocus() const { return desktop_.FocusedWindow() == this; }
void Window::SetFocus() { desktop_.MoveFocus(this); }

void Window::CaptureMouse() { desktop_.capture_ = this; }

void Window::ReleaseMouse() {
  if (desktop_.capture_.Get() == this) desktop_.capture_ = {};
}

void Window::StartTimer(int period_ms) {
  // A window has one timer at most: a new one replaces the old.
  StopTimer();
  period_ms = std::max(period_ms, 1);
  desktop_.timers_.push_back({this, period_ms, desktop_.clock_.Milliseconds() + period_ms});
}

void Window::StopTimer() {
  std::erase_if(desktop_.timers_, [this](const Desktop::Timer& timer) { return timer.Owner == this; });
}

void Window::OnPaint(Canvas& canvas) { canvas.Clear(kWhite); }

}  // namespace orvane
