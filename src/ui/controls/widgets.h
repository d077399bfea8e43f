#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/canvas.h"
#include "platform/lock_order.h"
#include "platform/window.h"

namespace orvane {

struct TextStyle {
  Font Typeface;
  Colour Ink = kBlack;
  Colour Background = kWhite;
  TextLayout Layout;
  /// A line of one pixel around the window.
  bool Border = false;
};

/// A text that cannot be edited.
class StaticText : public Window {
 public:
  StaticText(Window& parent, Rect bounds, TextStyle style, bool visible = true);

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);
  Rect TextArea() const { return ClientRect().Grown(-Margin()); }
  /// How many lines the text takes in a window of this width.
  int LineCount(int window_width) const;

  /// Called when the window is pressed.
  std::function<void()> OnClick;

 protected:
  void OnPaint(Canvas& canvas) override;
  void OnMouseDown(Point point) override;

 private:
  int Margin() const;

  std::string text_;
  TextStyle style_;
};

/// Fills from the left, or from the bottom when it is taller than wide.
class ProgressBar : public Window {
 public:
  static constexpr int kFull = 100;

  using Window::Window;

  int Position() const { return position_; }
  void SetPosition(int position);
  void SetStepSize(int step) { step_ = step; }
  /// A step beyond the end starts the bar again, since callers seldom know how many steps there will be.
  void Step();

 protected:
  void OnPaint(Canvas& canvas) override;

 private:
  int position_ = 0;
  int step_ = 10;
};

/// Shows what another thread has drawn.
class PictureWindow : public Window {
 public:
  using Window::Window;

  /// Copies the picture and has it shown soon, from the window's top left corner. Any thread.
  void Present(const Bitmap& picture);

 protected:
  void OnPaint(Canvas& canvas) override;

 private:
  PrivateMutex mutex_{"picture window"};
  Bitmap picture_ GUARDED_BY(mutex_);
};

}  // namespace orvane
