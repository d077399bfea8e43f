#pragma once

#include "platform/canvas.h"
#include "ui/controls/wnd_control.h"

namespace orvane {

/// A text, a holder of other controls, or the row of a list.
class WndFrame : public WndControl {
 public:
  using WndControl::WndControl;

  void SetCaptionStyle(TextLayout style);
  Rect CaptionArea() const;
  void Paint(Canvas& canvas) override;

  /// The list whose row this is, if any.
  class WndListFrame* GetList() const {
    return list_;
  }

 protected:
  void OnPaint(Canvas& canvas) override;
  void OnMouseDown(Point point) override;
  bool OnKeyDown(KeyCode key) override;

 private:
  friend class WndListFrame;

  TextLayout caption_style_;
  WndListFrame* list_ = nullptr;
};

class WndOwnerDrawFrame;
/// Draws over the frame's background and caption, in the frame's own coordinates.
using PaintCallback = std::function<void(WndOwnerDrawFrame&, Canvas&)>;

class WndOwnerDrawFrame final : public WndFrame {
 public:
  WndOwnerDrawFrame(WndControl& owner, std::string name, Rect bounds, PaintCallback on_paint = {});

  void SetOnPaintNotify(PaintCallback on_paint);
  void Paint(Canvas& canvas) override;

 private:
  PaintCallback on_paint_;
};

}  // namespace orvane
