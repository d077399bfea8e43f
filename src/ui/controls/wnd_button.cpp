/*
 * Turns taps and the Enter and Space keys into clicks. A press sets pressed_, and a release clicks
 * only if it is still set; losing the focus clears it, which cancels the click. Click then runs
 * the stored callback, which in an event button runs a named event.
 */
#include "ui/controls/wnd_button.h"

#include "core/user_activity.h"
#include "platform/canvas.h"
#include "ui/controls/button_face.h"
#include "ui/input/event_handlers.h"
#include "ui/toolkit.h"
#include "ui/zoom_animation.h"

namespace orvane {
namespace {

/// Leaves room for the focus marks.
constexpr int kFaceMargin = 2;

bool Presses(KeyCode key) { return key == kKeyReturn || key == kKeySpace; }

}  // namespace

WndButton::WndButton(WndControl& owner, std::string name, Rect bounds, ClickCallback on_click)
    : WndControl(owner, std::move(name), bounds), on_click_(std::move(on_click)) {
  SetCanFocus(true);
}

Rect WndButton::CaptionArea() const { return ClientRect().Grown(-kFaceMargin - 1); }

Font WndButton::CaptionFont() const { return GetFont().ShrunkToFit(GetCaption(), CaptionArea().Extent()); }

void WndButton::Paint(Canvas& canvas) {
  WndControl::Paint(canvas);
  DrawButtonFace(canvas, ClientRect().Grown(-kFaceMargin), Scale(), pressed_);
  const Point shift = pressed_ ? Point{Scale(), Scale()} : Point{};
  canvas.DrawTextIn(CaptionArea().Moved(shift), GetCaption(), CaptionFont(), GetForeColor(),
                    {Align::Centre, VerticalAlign::Middle});
}

void WndButton::OnMouseDown(Point) {
  SetFocus();
  SetPressed(true);
  CaptureMouse();
}

void WndButton::OnMouseUp(Point point) {
  // Read before SetPressed clears it. A release outside the button does not click.
  const bool clicked = pressed_ && ClientRect().Contains(point);
  SetPressed(false);
  ReleaseMouse();
  // Comes last, so that a callback that runs a dialog leaves the button drawn as released and the
  // mouse free.
  if (clicked) Click();
}

bool WndButton::OnKeyDown(KeyCode key) {
  if (!Presses(key) || !IsShown()) return false;
  SetPressed(true);
  return true;
}

bool WndButton::OnKeyUp(KeyCode key) {
  if (!Presses(key)) return false;
  // DebounceKey is asked only about a press that began on this button.
  const bool clicked = pressed_ && GetToolkit().Activity.DebounceKey();
  SetPressed(false);
  if (clicked) Click();
  return true;
}

void WndButton::OnKillFocus(Window*) { SetPressed(false); }

void WndButton::SetPressed(bool pressed) {
  pressed_ = pressed;
  Invalidate();
}

void WndButton::Click() {
  if (!on_click_) return;
  // Set before the callback runs, since a form opened by it starts its zoom animation in
  // ShowModal.
  GetToolkit().Animation.SetZoomAnimationSource(ScreenRect());
  // A copy, because the callback may give the button another.
  const ClickCallback on_click = on_click_;
  on_click();
}

// The callback captures this before event_ and parameter_ exist, so it must not run during
// construction. SetOnClickNotify would replace it, and the event would no longer run.
WndEventButton::WndEventButton(WndControl& owner, std::string name, Rect bounds, std::string event,
                               std::string parameter)
    : WndButton(owner, std::move(name), bounds, [this] { CallEventHandler(); }),
      event_(std::move(event)),
      parameter_(std::move(parameter)) {}

void WndEventButton::CallEventHandler() const { GetToolkit().Handlers.Run(event_, parameter_); }

}  // namespace orvane
