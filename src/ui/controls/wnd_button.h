#pragma once

#include "ui/controls/wnd_control.h"

namespace orvane {

using ClickCallback = std::function<void()>;

/// Clicked by a tap, or by Enter or Space while it has the focus.
class WndButton : public WndControl {
 public:
  WndButton(WndControl& owner, std::string name, Rect bounds, ClickCallback on_click = {});

  void SetOnClickNotify(ClickCallback on_click) { on_click_ = std::move(on_click); }
  void Click();
  /// Where the caption is wrapped and centred.
  Rect CaptionArea() const;
  /// A little smaller than the button's font where that makes the caption fit.
  Font CaptionFont() const;
  void Paint(Canvas& canvas) override;

 protected:
  void OnMouseDown(Point point) override;
  void OnMouseUp(Point point) override;
  bool OnKeyDown(KeyCode key) override;
  bool OnKeyUp(KeyCode key) override;
  void OnKillFocus(Window* other) override;

 private:
  void SetPressed(bool pressed);

  ClickCallback on_click_;
  bool pressed_ = false;
};

/// A button that runs an input event, if there is one of that name.
class WndEventButton final : public WndButton {
 public:
  WndEventButton(WndControl& owner, std::string name, Rect bounds, std::string event, std::string parameter);

 private:
  void CallEventHandler() const;

  std::string event_;
  std::string parameter_;
};

}  // namespace orvane
