#include "ui/controls/wnd_property.h"

#include <algorithm>

#include "platform/canvas.h"
#include "ui/controls/button_face.h"
#include "ui/controls/edit_box.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kSmallButton = 16;
constexpr int kLargeButton = 32;
constexpr std::size_t kMaxTypedLength = 127;

}  // namespace

/// Holds the focus on behalf of the property.
class WndProperty::Editor final : public EditBox {
 public:
  explicit Editor(WndProperty& property)
      : EditBox(property, {}, property.GetFont(), property.multi_line_ ? Lines::Multiple : Lines::Single),
        property_(property) {}

  void Scroll(int direction) {
    // The first move may only carry the caret to the edge of what is shown.
    const Point before = TextOrigin();
    for (int move = 0; move < 2 && TextOrigin() == before; ++move)
      EditBox::OnKeyDown(direction < 0 ? kKeyPageUp : kKeyPageDown);
  }

 private:
  void OnSetFocus(Window* other) override {
    if (IsReadOnly()) {
      if (other) other->SetFocus();
      return;
    }
    EditBox::OnSetFocus(other);
    property_.SetFocused(true);
  }

  void OnKillFocus(Window* other) override {
    EditBox::OnKillFocus(other);
    if (other != &property_) property_.SetFocused(false);
  }

  bool OnKeyDown(KeyCode key) override {
    if (key == kKeyUp || key == kKeyDown || !IsShown() || IsReadOnly()) return false;
    if (key != kKeyLeft && key != kKeyRight) return TakesText() && EditBox::OnKeyDown(key);
    property_.StepValue(key == kKeyLeft ? -1 : 1);
    return true;
  }

  bool OnChar(std::string_view text) override { return IsShown() && TakesText() && EditBox::OnChar(text); }

  void OnMouseDown(Point point) override {
    // Dragging scrolls a long text that cannot be edited.
    if (IsReadOnly() ? property_.multi_line_ : HasFocus() && TakesText()) return EditBox::OnMouseDown(point);
    if (!IsReadOnly()) SetFocus();
  }

  void OnDoubleClick(Point point) override { HasFocus() ? EditBox::OnDoubleClick(point) : OnMouseDown(point); }

  bool TakesText() const { return !property_.field_ || property_.field_->TakesText(); }

  WndProperty& property_;
};

WndProperty::WndProperty(WndControl& owner, std::string name, Rect bounds, int caption_width, bool multi_line)
    : WndControl(owner, std::move(name), bounds),
      caption_width_(caption_width),
      multi_line_(multi_line),
      button_size_(bounds.Height() / (caption_width != 0 ? 1 : 2) >= kLargeButton ? kLargeButton : kSmallButton),
      editor_(std::make_unique<Editor>(*this)) {
  SetCanFocus(true);
  UpdateLayout();
}

WndProperty::~WndProperty() = default;

void WndProperty::SetDataField(std::unique_ptr<DataField> field) {
  field_ = std::move(field);
  Field().SetDisplayNotify([this] {
    blank_ = false;
    RefreshDisplay();
  });
  Field().GetData();
  RefreshDisplay();
}

void WndProperty::RefreshDisplay() {
  if (!field_ || blank_) return;
  const std::string text = focused_ ? field_->GetAsString() : field_->GetAsDisplayString();
  // A timer that sets the same value again must not wipe out what the pilot is typing.
  if (text != shown_text_) SetText(text);
}

void WndProperty::SetBlank(bool blank) {
  blank_ = blank;
  blank ? SetText("") : RefreshDisplay();
}

const std::string& WndProperty::GetText() const { return editor_->Text(); }

void WndProperty::SetText(std::string_view text) {
  if (text != editor_->Text()) editor_->SetText(text);
  shown_text_ = editor_->Text();
  if (focused_) editor_->SelectAll();
}

void WndProperty::StepValue(int direction) {
  StoreTypedText();
  direction > 0 ? Field().Inc() : Field().Dec();
}

/// Text that the pilot has not touched is not read back, since it may be rounded.
void WndProperty::StoreTypedText() {
  if (!field_ || GetText() == shown_text_) return;
  shown_text_ = GetText();
  field_->SetAsString(std::string(FirstCharacters(shown_text_, kMaxTypedLength)));
  RefreshDisplay();
}

void WndProperty::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  pressed_arrow_ = 0;
  if (focused) {
    Field().GetData();
  } else {
    StoreTypedText();
    Field().SetData();
  }
  RefreshDisplay();
  if (focused) editor_->SelectAll();
  Invalidate();
}

void WndProperty::OnSetFocus(Window* other) {
  Window* const target = IsReadOnly() ? other : editor_.get();
  if (target) target->SetFocus();
}

void WndProperty::OnMouseDown(Point point) {
  if (IsReadOnly()) return;
  if (!focused_) return SetFocus();

  for (const int direction : {-1, 1}) {
    // A finger need not hit the arrow's exact height.
    const Rect arrow = ArrowArea(direction);
    if (point.X < arrow.Left || point.X >= arrow.Right) continue;
    pressed_arrow_ = direction;
    CaptureMouse();
    Invalidate();
    StepValue(direction);
    return;
  }
}

void WndProperty::OnMouseUp(Point) {
  pressed_arrow_ = 0;
  ReleaseMouse();
  Invalidate();
}

void WndProperty::ScrollText(int direction) { editor_->Scroll(direction); }

void WndProperty::SetButtonSize(int size) {
  button_size_ = size;
  UpdateLayout();
}

void WndProperty::SetFont(const Font& font) {
  WndControl::SetFont(font);
  editor_->SetFont(font);
}

void WndProperty::SetReadOnly(bool read_only) {
  WndControl::SetReadOnly(read_only);
  editor_->SetReadOnly(read_only);
  Invalidate();
}

const EditBox& WndProperty::GetEditBox() const { return *editor_; }

void WndProperty::UpdateLayout() {
  const auto [width, height] = Bounds().Extent();
  const int gap = Scale() + 1;
  Rect box{caption_width_, gap, width - button_size_ - gap, height - gap};
  if (caption_width_ == 0) {
    box = Rect::At({button_size_ + gap + 1, height / 2 - 2 * gap}, {width - 2 * (button_size_ + gap), height / 2});
  }
  editor_->SetBounds(Rect::At(box.TopLeft(), {std::max(box.Width(), 0), std::max(box.Height(), 0)}));
  Invalidate();
}

Rect WndProperty::ArrowArea(int direction) const {
  const Rect box = editor_->Bounds();
  const int left = direction < 0 ? box.Left - button_size_ : Bounds().Width() - button_size_ - 2;
  return Rect::At({left, box.Centre().Y - button_size_ / 2}, {button_size_, button_size_});
}

Rect WndProperty::CaptionArea() const {
  const Rect box = editor_->Bounds();
  if (caption_width_ == 0) return {std::max(box.Left, 1), 0, Bounds().Width(), box.Top};
  return {1, 0, IsReadOnly() ? box.Left : box.Left - button_size_, Bounds().Height()};
}

void WndProperty::Paint(Canvas& canvas) {
  WndControl::Paint(canvas);

  const Size caption = GetFont().Measure(GetCaption());
  Point corner{CaptionArea().Left, CaptionArea().Bottom - caption.Height};
  if (caption_width_ != 0) {
    corner = {std::max(ArrowArea(-1).Left - caption.Width - Scale(), 1), (Bounds().Height() - caption.Height) / 2};
  }
  canvas.DrawText(corner, GetCaption(), GetFont(), GetForeColor());

  if (!focused_ || IsReadOnly()) return;
  for (const int direction : {-1, 1}) {
    DrawArrowButton(canvas, ArrowArea(direction).Grown(-1), direction, Scale(), pressed_arrow_ == direction);
  }
}

}  // namespace orvane
