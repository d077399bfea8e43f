#pragma once

#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/window.h"

namespace orvane {

/// A bordered text field with a caret and a selection. A single line scrolls sideways; several lines wrap, and scroll
/// up and down. It takes the focus when pressed, and only the keys that it has a use for.
class EditBox : public Window {
 public:
  enum class Lines { Single, Multiple };

  EditBox(Window& parent, Rect bounds, Font font, Lines lines = Lines::Single);

  const std::string& Text() const { return text_; }
  /// A text that differs is shown from its beginning, with nothing selected.
  void SetText(std::string_view text);
  /// What is typed next replaces the text.
  void SelectAll();
  void SetFont(Font font);
  bool IsReadOnly() const { return read_only_; }
  /// A read-only box is greyed, and can still be scrolled.
  void SetReadOnly(bool read_only);

  /// What does not fit in here has to be scrolled to.
  Rect TextArea() const;
  /// The corner of the first line, which scrolling moves.
  Point TextOrigin() const;

 protected:
  void OnPaint(Canvas& canvas) override;
  void OnSetFocus(Window* other) override;
  void OnKillFocus(Window* other) override;
  bool OnKeyDown(KeyCode key) override;
  bool OnChar(std::string_view text) override;
  void OnMouseDown(Point point) override;
  void OnMouseMove(Point point) override;
  void OnMouseUp(Point point) override;
  void OnDoubleClick(Point point) override;

 private:
  /// Offsets into the text.
  struct Range {
    std::size_t Begin;
    std::size_t End;
  };

  std::vector<Range> BreakLines() const;
  int WidthOf(Range range) const;
  Range Selection() const;
  /// Relative to the first line's corner, as is OffsetAt's argument.
  Point CaretPosition() const;
  std::size_t OffsetAt(Point position) const;
  std::size_t Before(std::size_t offset) const;
  std::size_t After(std::size_t offset) const;

  void MoveCaret(std::size_t offset, bool extend_selection = false);
  bool MoveCaretByLines(int lines);
  void Replace(Range range, std::string_view text);
  void PaintLine(Canvas& canvas, Range line, Point corner) const;
  void PaintScrollMark(Canvas& canvas, int text_height) const;

  std::string text_;
  Font font_;
  Lines lines_;
  bool read_only_ = false;
  bool dragging_ = false;
  std::size_t caret_ = 0;
  /// The other end of the selection.
  std::size_t anchor_ = 0;
  Point scroll_;
};

}  // namespace orvane
