/*
 * Shows a text, a progress bar and a picture that another thread hands over. A change to what is
 * shown is stored and followed by Invalidate, and OnPaint draws from the stored state alone. Only
 * the picture is shared between threads, so only it has a lock.
 */
#include "ui/controls/widgets.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr int kBorderedTextMargin = 3;
constexpr Colour kBarColour = Colour::FromRgb(0x1C64B4);
constexpr Colour kBarTrack = Colour::FromRgb(0xDCE4EE);

}  // namespace

StaticText::StaticText(Window& parent, Rect bounds, TextStyle style, bool visible)
    : Window(parent, bounds, visible), style_(std::move(style)) {}

void StaticText::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void StaticText::SetStyle(const TextStyle& style) {
  style_ = style;
  Invalidate();
}

int StaticText::Margin() const { return style_.Border ? kBorderedTextMargin : 0; }

int StaticText::LineCount(int window_width) const {
  // Expects the width of the whole window and takes off both margins itself.
  return static_cast<int>(style_.Typeface.Wrap(text_, window_width - 2 * Margin()).size());
}

void StaticText::OnPaint(Canvas& canvas) {
  const Rect area = TextArea();
  TextLayout layout = style_.Layout;
  // Of a text that is too long, the beginning matters most.
  if (layout.Wrap && LineCount(ClientRect().Width()) * style_.Typeface.Height() > ClientRect().Height()) {
    layout.Vertical = VerticalAlign::Top;
  }
  canvas.Clear(style_.Background);
  canvas.DrawTextIn(area, text_, style_.Typeface, style_.Ink, layout);
  if (style_.Border) canvas.DrawRectangle(ClientRect(), Pen{kBlack});
}

void StaticText::OnMouseDown(Point) {
  // A copy, since the handler may destroy this window.
  if (const auto on_click = OnClick) on_click();
}

void ProgressBar::SetPosition(int position) {
  position = std::clamp(position, 0, kFull);
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void ProgressBar::Step() {
  const int position = position_ + step_;
  // From 95 a step of 10 leads to 5. Exactly kFull is kept, so a full bar is seen before the next
  // step starts it again.
  SetPosition(position > kFull ? position - kFull : position);
}

void ProgressBar::OnPaint(Canvas& canvas) {
  Rect bar = ClientRect();
  if (bar.Height() > bar.Width()) {
    // Multiplies before dividing, to keep the fraction: at position 25 a bar 200 high is filled
    // for its lowest 50 pixels.
    bar.Top = bar.Bottom - bar.Height() * position_ / kFull;
  } else {
    bar.Right = bar.Width() * position_ / kFull;
  }
  canvas.Clear(kBarTrack);
  canvas.Fill(bar, kBarColour);
}

void PictureWindow::Present(const Bitmap& picture) {
  {
    // Held for the copy only, so that Invalidate is not called with the lock that OnPaint takes.
    ScopedLock lock(mutex_);
    picture_ = picture;
  }
  Invalidate();
}

void PictureWindow::OnPaint(Canvas& canvas) {
  ScopedLock lock(mutex_);
  // The background may be left out only if the picture is opaque and covers the window, in which
  // case the union adds nothing to the picture's area.
  if (!picture_.IsOpaque() || picture_.Area().Union(ClientRect()) != picture_.Area()) canvas.Clear(kWhite);
  canvas.DrawBitmap({}, picture_);
}

}  // namespace orvane
