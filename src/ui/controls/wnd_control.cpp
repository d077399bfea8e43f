/*
 * Keeps the controls of a dialog as a tree: an owner holds its clients in the order they were
 * added, and a client points back to its owner. That order decides which name is found first,
 * where the focus goes next and what a control is placed under. Painting runs from OnPaint to the
 * virtual Paint, and then to the focus marks.
 */
#include "ui/controls/wnd_control.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/desktop.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"
#include "ui/toolkit.h"

namespace orvane {

// Font and colours are copied as they are now. A later change to the owner reaches this control
// only if the owner's class passes it on.
WndControl::WndControl(WndControl& owner, std::string name, Rect bounds)
    : Window(owner, bounds),
      toolkit_(owner.toolkit_),
      owner_(&owner),
      name_(std::move(name)),
      font_(owner.font_),
      fore_colour_(owner.fore_colour_),
      back_colour_(owner.back_colour_) {}

// owner_ stays null, which marks the top of the tree: MoveFocus ends there.
WndControl::WndControl(Toolkit& toolkit, std::string name, Rect bounds)
    : Window(toolkit.Windows.Root(), bounds, false),
      toolkit_(toolkit),
      name_(std::move(name)),
      font_(toolkit.Typefaces.MapWindowFont) {}

WndControl::~WndControl() = default;

int WndControl::Scale() const { return toolkit_.Layout.LayoutScale; }

void WndControl::Adopt(std::unique_ptr<WndControl> client) {
  // Placed once, at the time of adding: after a client that ends at 40 the top becomes 40, and
  // moving that client later does not move this one.
  if (client->Bounds().Top == kUnderPrevious && !clients_.empty()) client->SetTop(clients_.back()->Bounds().Bottom);
  // Stored before the call, so that OnClientAdded already finds the client in Clients().
  OnClientAdded(*clients_.emplace_back(std::move(client)));
}

WndControl* WndControl::FindByName(std::string_view name) {
  // Where names repeat, the control itself comes first, then its clients in the order they were
  // added.
  if (name_ == name) return this;
  for (const auto& client : clients_) {
    if (WndControl* found = client->FindByName(name)) return found;
  }
  return nullptr;
}

void WndControl::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void WndControl::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

void WndControl::SetForeColor(Colour colour) {
  fore_colour_ = colour;
  Invalidate();
}

void WndControl::SetBackColor(Colour colour) {
  back_colour_ = colour;
  Invalidate();
}

void WndControl::SetBorderKind(int bits) {
  border_kind_ = bits;
  Invalidate();
}

void WndControl::SetLeft(int left) { SetBounds(Rect::At({left, Bounds().Top}, Bounds().Extent())); }

void WndControl::SetTop(int top) { SetBounds(Rect::At({Bounds().Left, top}, Bounds().Extent())); }

void WndControl::SetWidth(int width) { SetBounds(Rect::At(Bounds().TopLeft(), {width, Bounds().Height()})); }

void WndControl::SetHeight(int height) { SetBounds(Rect::At(Bounds().TopLeft(), {Bounds().Width(), height})); }

void WndControl::ShowMarkedControls(bool show) {
  // A form is left out by the test for an owner, so a "*" in its title does not hide the whole
  // dialog.
  if (owner_ && caption_.find('*') != caption_.npos) SetVisible(show);
  for (const auto& client : clients_) client->ShowMarkedControls(show);
}

bool WndControl::OnHelp() {
  // A help text takes precedence, and the callback is then not called.
  if (!help_text_.empty()) {
    toolkit_.ShowHelpDialog(caption_, help_text_);
    return true;
  }
  if (on_help_) on_help_();
  return on_help_ != nullptr;
}

WndControl* WndControl::GetFirstFocusable() {
  // A hidden control also takes everything within it out of the search.
  if (!IsVisible()) return nullptr;
  // A read-only control is passed over itself, but its clients are still tried.
  if (can_focus_ && !read_only_) return this;
  for (const auto& client : clients_) {
    if (WndControl* found = client->GetFirstFocusable()) return found;
  }
  return nullptr;
}

WndControl* WndControl::MoveFocus(const WndControl* from, int direction) {
  const int count = static_cast<int>(clients_.size());
  // Starts one step outside the list, so that the first step reaches client 0 going forwards, or
  // the last one going backwards.
  int index = direction > 0 ? -1 : count;
  if (from) {
    const auto found = std::ranges::find(clients_, from, [](const auto& client) { return client.get(); });
    index = static_cast<int>(found - clients_.begin());
  }

  // The focus may be left on a page that has just been hidden.
  for (index += direction; IsVisible() && index >= 0 && index < count; index += direction) {
    if (WndControl* target = clients_[index]->GetFirstFocusable()) {
      target->SetFocus();
      return target;
    }
  }
  // The owner carries on from this control, not from its own beginning. There is no wrapping
  // round: the form answers null once its clients are used up.
  return owner_ ? owner_->MoveFocus(this, direction) : nullptr;
}

void WndControl::OnPaint(Canvas& canvas) {
  Paint(canvas);
  // Painted after Paint, whose fill would otherwise cover the marks.
  if (can_focus_ && GetFocused()) PaintSelector(canvas);
}

void WndControl::Paint(Canvas& canvas) {
  const auto [width, height] = Bounds().Extent();
  const int line = Scale();
  canvas.Fill(ClientRect(), back_colour_);
  // The bits combine: 2 + 8 draws the top and the bottom edge. The lines lie inside the bounds and
  // are one layout unit thick.
  if (border_kind_ & kBorderTop) canvas.Fill({0, 0, width, line}, kBlack);
  if (border_kind_ & kBorderRight) canvas.Fill({width - line, 0, width, height}, kBlack);
  if (border_kind_ & kBorderBottom) canvas.Fill({0, height - line, width, height}, kBlack);
  if (border_kind_ & kBorderLeft) canvas.Fill({0, 0, line, height}, kBlack);
}

void WndControl::PaintSelector(Canvas& canvas) const {
  const auto [width, height] = Bounds().Extent();
  const int length = 4 * Scale() + 2;
  const int thickness = Scale() + 1;
  // A lying and a standing arm in each corner, eight fills in all. At scale 1 they are 6 by 2 and
  // 2 by 6 pixels.
  for (const Size arm : {Size{length, thickness}, Size{thickness, length}}) {
    for (const int x : {0, width - arm.Width}) {
      for (const int y : {0, height - arm.Height}) canvas.Fill(Rect::At({x, y}, arm), kBlack);
    }
  }
}

}  // namespace orvane
