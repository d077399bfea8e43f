#pragma once

#include "ui/controls/wnd_control.h"
#include "ui/fields/data_field.h"

namespace orvane {

class EditBox;

/// A caption and an edit box that shows a DataField, or a plain text. While it has the focus, Left and Right or its
/// two arrow buttons step the value; what was typed is stored when the focus leaves.
class WndProperty final : public WndControl {
 public:
  /// With a caption width of 0 the caption stands above the edit box.
  WndProperty(WndControl& owner, std::string name, Rect bounds, int caption_width = 0, bool multi_line = false);
  ~WndProperty() override;

  /// One that holds nothing when the property has none.
  DataField& Field() { return field_ ? *field_ : no_field_; }
  DataField* GetDataField() const { return field_.get(); }
  /// Has the field loaded, and shows it.
  void SetDataField(std::unique_ptr<DataField> field);
  /// Shows the field's value. A change of the field does so by itself.
  void RefreshDisplay();
  /// Shows nothing, for a value that is not known yet, until this is cleared or the field changes.
  void SetBlank(bool blank);

  /// What the edit box shows. With a field, that lasts until the field changes.
  const std::string& GetText() const;
  void SetText(std::string_view text);

  void IncValue() { StepValue(1); }
  void DecValue() { StepValue(-1); }

  /// Scrolls a text of several lines up (-1) or down (1) by a page.
  void ScrollText(int direction);

  void SetButtonSize(int size);
  void SetFont(const Font& font) override;
  void SetReadOnly(bool read_only) override;
  bool GetFocused() const override { return focused_; }
  void Paint(Canvas& canvas) override;

  const EditBox& GetEditBox() const;
  bool IsMultiLine() const { return multi_line_; }
  /// The caption must stay within this, or it is covered.
  Rect CaptionArea() const;
  /// Of the decrement (-1) or the increment (1) button.
  Rect ArrowArea(int direction) const;

 protected:
  void OnResize() override { UpdateLayout(); }
  void OnSetFocus(Window* other) override;
  void OnKillFocus(Window*) override {}
  void OnMouseDown(Point point) override;
  void OnMouseUp(Point point) override;

 private:
  class Editor;

  void UpdateLayout();
  void SetFocused(bool focused);
  void StepValue(int direction);
  void StoreTypedText();

  const int caption_width_;
  const bool multi_line_;
  int button_size_;
  int pressed_arrow_ = 0;
  bool focused_ = false;
  bool blank_ = false;
  /// What the edit box showed before the pilot could type in it.
  std::string shown_text_;
  DataField no_field_;
  std::unique_ptr<DataField> field_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace orvane
