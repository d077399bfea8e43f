#include "ui/controls/wnd_form.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "core/status_messages.h"
#include "core/trigger.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "ui/toolkit.h"
#include "ui/zoom_animation.h"

namespace orvane {
namespace {

constexpr int kEdge = 2;
constexpr Colour kEdgeColour = Colour::FromRgb(0x484840);
constexpr Colour kTitleColour = Colour::FromRgb(0xFFFF00);

constexpr int kTimerPeriodMs = 500;
constexpr int kAnimationStepMs = 5;
constexpr int kUnclosableMs = 1000;
constexpr int kHoldForHelpMs = 2000;

/// A form taller than the screen is cut to it, and scrolls.
Rect MovedOnto(Rect screen, Rect bounds) {
  // Cut before the position is worked out from the height: on a screen of 480, a form of 600
  // becomes 480 high and lands at the top.
  bounds.Bottom = bounds.Top + std::min(bounds.Height(), screen.Height());
  // The outer max wins, so a form wider than the screen keeps its left edge on it.
  return Rect::At({std::max(std::min(bounds.Left, screen.Right - bounds.Width()), screen.Left),
                   std::max(std::min(bounds.Top, screen.Bottom - bounds.Height()), screen.Top)},
                  bounds.Extent());
}

/// Such a text never has the focus, so it gets the arrow keys that have no control left to go to.
void ScrollReadOnlyTexts(WndControl& control, int direction) {
  if (!control.IsVisible()) return;
  auto* property = dynamic_cast<WndProperty*>(&control);
  if (property && property->IsReadOnly()) property->ScrollText(direction);
  for (const auto& client : control.Clients()) ScrollReadOnlyTexts(*client, direction);
}

/// The controls of a form, which a drag over the space between them scrolls.
class ScrolledArea final : public WndControl {
 public:
  ScrolledArea(WndControl& owner, std::string name, Rect bounds, std::function<void(int)> scroll_by)
      : WndControl(owner, std::move(name), bounds), scroll_by_(std::move(scroll_by)) {}

 protected:
  void OnMouseDown(Point point) override {
    // In screen coordinates, because scrolling moves this window under the pointer and would
    // distort positions relative to it.
    drag_y_ = ScreenRect().Top + point.Y;
    CaptureMouse();
  }
  void OnMouseMove(Point point) override {
    if (!drag_y_) return;
    const int y = ScreenRect().Top + point.Y;
    // Dragging from 300 up to 280 gives 20, which scrolls towards the end of the form.
    const int moved = *drag_y_ - y;
    drag_y_ = y;
    scroll_by_(moved);
  }
  void OnMouseUp(Point point) override {
    // Takes in the last stretch, in case the release lies beyond the last move.
    OnMouseMove(point);
    drag_y_.reset();
    ReleaseMouse();
  }

 private:
  std::function<void(int)> scroll_by_;
  std::optional<int> drag_y_;
};

}  // namespace

// The base has already been given the cut bounds, so the difference in height is what does not
// fit: 600 on a screen of 480 leaves 120 hidden. The client area can be placed only in the body,
// once the title font is there.
WndForm::WndForm(Toolkit& toolkit, std::string name, Rect bounds)
    : WndControl(toolkit, std::move(name), MovedOnto(toolkit.Windows.Root().ClientRect(), bounds)),
      hidden_height_(bounds.Height() - Bounds().Height()),
      view_(AddClient<WndControl>({}, {})),
      client_area_(view_.AddClient<ScrolledArea>({}, {}, [this](int pixels) { ScrollBy(pixels); })),
      stand_ins_(*this, {}, {}),
      title_font_(GetFont()) {
  stand_ins_.SetVisible(false);
  PlaceClientArea();
}

WndForm::~WndForm() = default;

// Gives a usable control in any case, so callers need not test for null. The name is noted once,
// however often it is asked for.
template <class Kind>
Kind& WndForm::FindOrStandIn(std::string_view name) {
  if (Kind* found = Find<Kind>(name)) return *found;
  NoteMissing(name);
  for (const auto& stand_in : stand_ins_.Clients()) {
    if (auto* same = dynamic_cast<Kind*>(stand_in.get()); same && same->GetName() == name) return *same;
  }
  return stand_ins_.AddClient<Kind>(std::string(name), {});
}

WndControl& WndForm::Control(std::string_view name) { return FindOrStandIn<WndControl>(name); }
WndButton& WndForm::Button(std::string_view name) { return FindOrStandIn<WndButton>(name); }
WndProperty& WndForm::Property(std::string_view name) { return FindOrStandIn<WndProperty>(name); }
WndFrame& WndForm::Frame(std::string_view name) { return FindOrStandIn<WndFrame>(name); }
WndOwnerDrawFrame& WndForm::OwnerDrawFrame(std::string_view name) { return FindOrStandIn<WndOwnerDrawFrame>(name); }
WndListFrame& WndForm::List(std::string_view name) { return FindOrStandIn<WndListFrame>(name); }

void WndForm::NoteMissing(std::string_view name) {
  if (std::ranges::find(missing_names_, name) == missing_names_.end()) missing_names_.emplace_back(name);
}

void WndForm::CloseOn(std::string_view button, int result) {
  // The result must not be 0, which IsFinished takes for a dialog that is still open.
  Button(button).SetOnClickNotify([this, result] { SetModalResult(result); });
}

int WndForm::ShowModal() {
  Toolkit& toolkit = GetToolkit();
  // Leaves before messages are blocked, so there is nothing to undo.
  if (GetDesktop().IsTerminating()) return kModalCancel;

  opened_ms_ = Now();
  // A result left from an earlier showing would end the loop at once.
  modal_result_ = 0;
  toolkit.Messages.BlockMessages(true);
  toolkit.Animation.AnimateZoomRectangle(ScreenRect(), kAnimationStepMs);
  SetVisible(true);
  BringToFront();
  // The form takes the focus first and so still has it, and gets the arrow keys, if FocusNext
  // finds no control.
  SetFocus();
  FocusNext();
  ScrollToFocus();
  StartTimer(kTimerPeriodMs);

  const bool finished = GetDesktop().RunModal(*this, [this] { return IsFinished(); });
  // If the loop ended for another reason than IsFinished, a result that may have been set does not
  // count.
  const int result = finished ? modal_result_ : kModalCancel;

  StopTimer();
  SetVisible(false);
  opened_ms_.reset();
  toolkit.DrawingThread.Wake();
  toolkit.Messages.BlockMessages(false);
  return result;
}

bool WndForm::HasJustOpened() const { return opened_ms_ && Now() - *opened_ms_ < kUnclosableMs; }

bool WndForm::IsFinished() {
  // A result from input in the first second is dropped: a button clicked after 400 ms leaves the
  // dialog open, while a result set by the timer callback stands. The exchange comes first so that
  // the flag is cleared at any age of the dialog.
  if (std::exchange(serving_input_, false) && HasJustOpened()) modal_result_ = 0;
  return modal_result_ != 0;
}

void WndForm::OnTimer() {
  // For a control that the dialog itself has given the focus.
  ScrollToFocus();
  // The callback may open a dialog, whose loop goes on serving this timer.
  if (!on_timer_ || std::exchange(serving_timer_, true)) return;
  on_timer_();
  serving_timer_ = false;
}

bool WndForm::OnModalInput(const ScreenEvent& event) {
  using Kind = ScreenEvent::Kind;
  serving_input_ = true;
  switch (event.What) {
    case Kind::KeyDown:
    case Kind::KeyRepeat:
      // Remembered for the Text event of the same key, so that a key taken here does not type a
      // character either. KeyUp clears it.
      return key_swallowed_ = FilterKeyDown(event);
    case Kind::Text:
      return key_swallowed_;
    case Kind::KeyUp:
      // The key that went down has moved the focus by now.
      ScrollToFocus();
      key_swallowed_ = false;
      // Asked before the next line forgets when Enter went down. Taking the release keeps it from
      // also clicking the focused button.
      if (event.Key == kKeyReturn && HelpWasHeldFor()) return true;
      if (event.Key == kKeyReturn) enter_down_ms_.reset();
      return on_key_up_ && on_key_up_(event.Key);
    case Kind::MouseUp:
      return on_mouse_up_ && on_mouse_up_(event.Position);
    default:
      return false;
  }
}

bool WndForm::FilterKeyDown(const ScreenEvent& event) {
  if (event.Key == kKeyReturn && event.What == ScreenEvent::Kind::KeyRepeat) {
    // Shows the help while the key is still down. Repeats are taken in any case, and the time of
    // the first press is kept, since only a KeyDown sets it.
    HelpWasHeldFor();
    return true;
  }
  if (event.Key == kKeyReturn) enter_down_ms_ = Now();
  if (event.Key == kKeyEscape) Close();
  return on_key_down_ && on_key_down_(event.Key);
}

/// Shows the help of the focused control once Enter has been down for long enough.
bool WndForm::HelpWasHeldFor() {
  // Exactly 2000 ms is not yet enough. Without a noted press, as when Enter was already down as
  // the form opened, there is no help.
  if (!enter_down_ms_ || Now() - *enter_down_ms_ <= kHoldForHelpMs) return false;
  // Forgotten before the help is shown, so that further repeats of this press do not ask for it
  // again.
  enter_down_ms_.reset();
  WndControl* control = FocusedControl();
  return control && control->OnHelp();
}

bool WndForm::OnKeyDown(KeyCode key) {
  if (key != kKeyUp && key != kKeyDown) return true;
  if (WndControl* from = FocusedControl()) {
    // Only a form has no owner, and FocusedControl does not answer with one.
    WndControl& owner = *from->GetOwner();
    if (key == kKeyUp ? owner.FocusPrevious(from) : owner.FocusNext(from)) return true;
    // The focus was left on a hidden page and nothing follows in this direction, so it starts
    // again at the first control.
    if (!from->IsShown()) FocusNext();
  } else {
    FocusNext();
  }
  ScrollReadOnlyTexts(client_area_, key == kKeyUp ? -1 : 1);
  return true;
}

WndControl* WndForm::FocusedControl() {
  Window* window = GetDesktop().FocusedWindow();
  if (!client_area_.Encloses(window)) return nullptr;
  auto* control = dynamic_cast<WndControl*>(window);
  // The focus may be in a plain Window, such as an EditBox. The control it sits in then answers
  // for it.
  return control ? control : dynamic_cast<WndControl*>(window->Parent());
}

std::int64_t WndForm::Now() const { return GetDesktop().GetClock().Milliseconds(); }

void WndForm::SetTitleFont(const Font& font) {
  title_font_ = font;
  PlaceClientArea();
}

Rect WndForm::TitleArea() const { return {kEdge, kEdge, Bounds().Width() - kEdge, kEdge + title_font_.Height()}; }

void WndForm::PlaceClientArea() {
  const Rect title = TitleArea();
  // Not above the title's lower edge, so that a form lower than its title does not give the view a
  // negative height.
  const int bottom = std::max(Bounds().Height() - kEdge, title.Bottom);
  const int width = std::max(title.Right, title.Left) - title.Left;
  scroll_ = std::clamp(scroll_, 0, hidden_height_);
  view_.SetBounds({title.Left, title.Bottom, title.Left + width, bottom});
  // The scroll is taken off both edges, so the height stays the same. With a view of 458, 120
  // hidden and a scroll of 50, the area runs from -50 to 528, which is 578 high.
  client_area_.SetBounds({0, -scroll_, width, bottom - title.Bottom + hidden_height_ - scroll_});
  Invalidate();
}

void WndForm::ScrollToFocus() {
  const WndControl* control = hidden_height_ > 0 ? FocusedControl() : nullptr;
  if (!control) return;
  // Both corners move with the scroll, so their difference is the control's place in the
  // unscrolled area.
  const int top = control->ScreenRect().Top - client_area_.ScreenRect().Top;
  const int bottom = top + control->Bounds().Height();
  const int shown = view_.Bounds().Height();
  int scroll = scroll_;
  if (top < scroll) {
    scroll = top;
  } else if (bottom > scroll + shown) {
    // With 458 shown, a control from 500 to 530 needs a scroll of 72. One taller than the view is
    // shown from its top.
    scroll = std::min(bottom - shown, top);
  }
  ScrollBy(scroll - scroll_);
}

void WndForm::ScrollBy(int pixels) {
  const int scroll = std::clamp(scroll_ + pixels, 0, hidden_height_);
  // OnTimer comes here through ScrollToFocus twice a second, and without this test could lay out
  // and repaint the form each time.
  if (scroll == scroll_) return;
  scroll_ = scroll;
  PlaceClientArea();
}

// client_area_ needs the font because controls added to it later copy theirs from it. Those
// already there, and the title, keep what they have.
void WndForm::SetFont(const Font& font) {
  WndControl::SetFont(font);
  view_.SetFont(font);
  client_area_.SetFont(font);
}

void WndForm::SetForeColor(Colour colour) {
  WndControl::SetForeColor(colour);
  view_.SetForeColor(colour);
  client_area_.SetForeColor(colour);
}

void WndForm::SetBackColor(Colour colour) {
  WndControl::SetBackColor(colour);
  view_.SetBackColor(colour);
  client_area_.SetBackColor(colour);
}

void WndForm::Paint(Canvas& canvas) {
  // Fills everything, but the title and the view cover all except a frame of kEdge pixels. The
  // base's Paint is not called, so border bits and background colour do not show on the form
  // itself.
  canvas.Fill(ClientRect(), kEdgeColour);
  const Rect title = TitleArea();
  // Keeps a long caption from running over the frame.
  const auto clip = canvas.Clip(title);
  canvas.Fill(title, kTitleColour);
  canvas.DrawText(title.TopLeft() + Point{2 * Scale(), 0}, GetCaption(), title_font_, GetForeColor());
}

}  // namespace orvane
