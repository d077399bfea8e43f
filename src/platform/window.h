#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/pixels.h"

namespace orvane {

class Canvas;
class Desktop;

/// An opaque rectangle of the screen that paints itself and takes input. Windows form a tree under Desktop::Root();
/// a child covers its parent and is cut off at the parent's edges.
///
/// The tree owns nothing: whoever makes a window destroys it, at any time (even within one of its own handlers) and
/// before the Desktop. Children that outlive their parent are no longer shown. Main thread only, except where said.
class Window {
 public:
  /// The new window lies in front of its siblings. `bounds` is in the parent's coordinates.
  Window(Window& parent, Rect bounds, bool visible = true);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  Desktop& GetDesktop() const { return desktop_; }
  Window* Parent() const { return parent_; }
  /// From back to front.
  const std::vector<Window*>& Children() const { return children_; }
  /// Whether the other window is this one or lies anywhere within it.
  bool Encloses(const Window* other) const;

  Rect Bounds() const { return bounds_; }
  /// The window in its own coordinates, which painting and the mouse use.
  Rect ClientRect() const { return Rect::At({}, bounds_.Extent()); }
  /// The window in the coordinates of the root.
  Rect ScreenRect() const;
  void SetBounds(Rect bounds);

  bool IsVisible() const { return visible_; }
  /// Whether it and all its ancestors are visible.
  bool IsShown() const;
  /// A hidden window keeps the focus, but loses the mouse.
  void SetVisible(bool visible);
  void BringToFront();
  void SendToBack();

  /// Has the window and its children painted before the main thread next waits. Any thread.
  void Invalidate();
  /// Runs the task on the main thread, unless the window is destroyed first. Any thread.
  void Post(std::function<void()> task);

  bool HasFocus() const;
  void SetFocus();

  /// Sends all mouse input here, wherever the pointer is, until it is released or a modal loop starts.
  void CaptureMouse();
  void ReleaseMouse();

  /// Calls OnTimer at this period, in modal loops too, even in one that OnTimer itself runs. Ticks that are missed
  /// are not made up for.
  void StartTimer(int period_ms);
  void StopTimer();

 protected:
  /// Must cover the whole ClientRect(). The canvas is clipped to what can be seen of it.
  virtual void OnPaint(Canvas& canvas);
  virtual void OnResize() {}
  virtual void OnTimer() {}

  /// `other` is the window that the focus comes from or goes to, if any. A handler may move the focus on.
  virtual void OnSetFocus(Window* /*other*/) {}
  virtual void OnKillFocus(Window* /*other*/) {}

  /// Keys go to the focused window. One that it does not take (false) goes to its parent, and so on up to the modal
  /// window. A held key repeats OnKeyDown.
  virtual bool OnKeyDown(KeyCode /*key*/) { return false; }
  virtual bool OnKeyUp(KeyCode /*key*/) { return false; }
  /// What was typed, in UTF-8, after the OnKeyDown of its key. Never a control character.
  virtual bool OnChar(std::string_view /*text*/) { return false; }

  /// The left button or a finger. These go to the frontmost window under the pointer, and move no focus by themselves.
  virtual void OnMouseDown(Point /*point*/) {}
  virtual void OnMouseMove(Point /*point*/) {}
  virtual void OnMouseUp(Point /*point*/) {}
  /// In place of the second OnMouseDown.
  virtual void OnDoubleClick(Point point) { OnMouseDown(point); }

  /// While this window is the innermost modal one, it sees all input for itself and its descendants first, with the
  /// position in screen coordinates. True swallows the event.
  virtual bool OnModalInput(const ScreenEvent& /*event*/) { return false; }

 private:
  friend class Desktop;
  friend class WindowRef;

  Window(Desktop& desktop, Size size);
  void MoveAmongSiblings(bool to_front);

  Desktop& desktop_;
  Window* parent_ = nullptr;
  std::vector<Window*> children_;
  Rect bounds_;
  bool visible_ = true;
  std::atomic<bool> invalid_ = true;
  const std::shared_ptr<Window*> self_ = std::make_shared<Window*>(this);
};

/// Points to a window until that is destroyed, and is null from then on.
class WindowRef {
 public:
  WindowRef() = default;
  WindowRef(Window* window) : self_(window ? window->self_ : nullptr) {}

  Window* Get() const { return self_ ? *self_ : nullptr; }
  Window* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::shared_ptr<Window*> self_;
};

}  // namespace orvane
