#include "ui/controls/wnd_frame.h"

#include "ui/controls/wnd_list_frame.h"

namespace orvane {

void WndFrame::SetCaptionStyle(TextLayout style) {
  caption_style_ = style;
  Invalidate();
}

Rect WndFrame::CaptionArea() const { return ClientRect().Grown(-2); }

void WndFrame::Paint(Canvas& canvas) {
  WndControl::Paint(canvas);
  canvas.DrawTextIn(CaptionArea(), GetCaption(), GetFont(), GetForeColor(), caption_style_);
}

void WndFrame::OnPaint(Canvas& canvas) {
  if (list_) list_->RequestRowData(list_->Info().CursorRow);
  WndControl::OnPaint(canvas);
}

void WndFrame::OnMouseDown(Point point) {
  if (list_) list_->SelectItemFromScreen(point + Bounds().TopLeft());
}

bool WndFrame::OnKeyDown(KeyCode key) { return list_ && IsShown() && list_->OnItemKeyDown(key); }

WndOwnerDrawFrame::WndOwnerDrawFrame(WndControl& owner, std::string name, Rect bounds, PaintCallback on_paint)
    : WndFrame(owner, std::move(name), bounds), on_paint_(std::move(on_paint)) {}

void WndOwnerDrawFrame::SetOnPaintNotify(PaintCallback on_paint) {
  on_paint_ = std::move(on_paint);
  Invalidate();
}

void WndOwnerDrawFrame::Paint(Canvas& canvas) {
  WndFrame::Paint(canvas);
  if (on_paint_) on_paint_(*this, canvas);
}

}  // namespace orvane
