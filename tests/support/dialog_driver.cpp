/*
 * Finds controls on the modal form by name or caption and turns each request into taps and key
 * presses on the shared UiDriver; results are read back from the controls themselves. Every lookup
 * walks the form afresh, so a call sees what the call before it changed. A control that is
 * missing, of the wrong kind or out of reach ends the call with an exception that quotes its name.
 * Pause lets time pass before a tap or key that might otherwise be ignored or taken for a quick
 * repeat.
 */
#include "support/dialog_driver.h"

#include <stdexcept>

#include "support/layout_checker.h"
#include "ui/controls/edit_box.h"
#include "ui/dialog/message_box.h"

namespace orvane {
namespace {

/// Longer than the key debounce, and than the gap between quick steps.
constexpr int kPauseMs = 260;
constexpr int kLongPressMs = 2100;
/// More than any dialog has controls or any list has choices.
constexpr int kMaxPresses = 110;

// Goes depth first, a parent before its children. An invisible control cuts off its whole subtree,
// so nothing on a hidden page is found.
void CollectShown(WndControl& control, std::vector<WndControl*>& shown) {
  for (const auto& client : control.Clients()) {
    if (!client->IsVisible()) continue;
    shown.push_back(client.get());
    CollectShown(*client, shown);
  }
}

std::vector<WndControl*> ShownControls(WndForm& form) {
  std::vector<WndControl*> shown;
  CollectShown(form.ClientArea(), shown);
  return shown;
}

[[noreturn]] void Fail(std::string_view control, const std::string& problem) {
  throw std::runtime_error("\"" + std::string(control) + "\" " + problem);
}

}  // namespace

bool DialogDriver::IsOpen() const { return dynamic_cast<WndForm*>(desktop_.ModalWindow()) != nullptr; }

WndForm& DialogDriver::Form() const {
  if (!IsOpen()) throw std::runtime_error("No dialog is open");
  // IsOpen has just checked the type of this same window, so a static_cast is enough.
  return static_cast<WndForm&>(*desktop_.ModalWindow());
}

std::string DialogDriver::Title() const { return IsOpen() ? Form().GetCaption() : ""; }

WndControl* DialogDriver::Find(std::string_view control) const {
  const std::vector<WndControl*> shown = ShownControls(Form());
  // All names are tried before any caption, so a control named "Close" wins over an earlier one
  // that only has that caption. Among equals, the first in tree order is taken.
  for (const auto text_of : {&WndControl::GetName, &WndControl::GetCaption}) {
    for (WndControl* candidate : shown) {
      if ((candidate->*text_of)() == control) return candidate;
    }
  }
  return nullptr;
}

WndControl& DialogDriver::Control(std::string_view control) const {
  if (WndControl* found = Find(control)) return *found;
  std::string others;
  for (const WndControl* other : ShownControls(Form())) others += " [" + NameOrCaption(*other) + "]";
  Fail(control, "is not on the screen. \"" + Title() + "\" shows" + others);
}

template <class Kind>
Kind& DialogDriver::As(std::string_view control) const {
  // A control that is not shown at all has already thrown in Control, so a null here means only
  // the wrong type.
  auto* found = dynamic_cast<Kind*>(&Control(control));
  if (!found) Fail(control, "is another kind of control");
  return *found;
}

std::string DialogDriver::Text(std::string_view control) const {
  const WndControl& found = Control(control);
  const auto* property = dynamic_cast<const WndProperty*>(&found);
  return property ? property->GetText() : found.GetCaption();
}

std::string DialogDriver::Focused() const {
  for (const WndControl* control : ShownControls(Form())) {
    if (control->GetFocused()) return NameOrCaption(*control);
  }
  return {};
}

void DialogDriver::Pause() {
  // Time moves at least once, by 260 ms, and then on in equal steps while the form counts as just
  // opened. IsOpen is asked again each round because a dialog may close as time passes, and Form
  // would then throw.
  do {
    user_.Advance(kPauseMs);
  } while (IsOpen() && Form().HasJustOpened());
}

void DialogDriver::Tap(std::string_view control) {
  Pause();
  // On a screen lower than the form, the keys scroll to what is out of sight, as the pilot's would.
  const WndControl& wanted = Control(control);
  // The intersection equals the control's rectangle only when the control lies wholly inside the
  // form, so one that is partly cut off is brought into view as well.
  if (wanted.ScreenRect().Intersection(Form().ScreenRect()) != wanted.ScreenRect()) FocusByKeys(control);
  user_.Tap(Control(control));
}

void DialogDriver::Press(KeyCode key, int times) {
  for (int i = 0; i < times; ++i) {
    Pause();
    user_.Press(key);
  }
}

void DialogDriver::FocusByKeys(std::string_view control) {
  const WndControl& wanted = Control(control);
  // The focus may start below the control, so Up follows when Down has not reached it, and Down
  // gets a last try. Each pass stops at the focus or after 110 presses, so a control out of reach
  // costs 330 presses before the throw.
  for (const KeyCode key : {kKeyDown, kKeyUp, kKeyDown}) {
    for (int i = 0; i < kMaxPresses && !wanted.GetFocused(); ++i) user_.Press(key);
  }
  if (!wanted.GetFocused()) Fail(control, "cannot be reached with the keys");
}

void DialogDriver::PressByKeys(std::string_view button) {
  FocusByKeys(button);
  Press(kKeyReturn);
}

void DialogDriver::FocusByTap(WndProperty& property) {
  // A property that has the focus already is not tapped again.
  if (!property.GetFocused()) user_.Tap(property.GetEditBox());
  if (!property.GetFocused()) Fail(NameOrCaption(property), "does not take the focus");
}

void DialogDriver::AskForHelp(std::string_view property) {
  FocusByTap(As<WndProperty>(property));
  user_.Press(kKeyReturn, kLongPressMs);
}

void DialogDriver::Step(std::string_view property, int steps) {
  WndProperty& found = As<WndProperty>(property);
  FocusByTap(found);
  for (int i = 0; i < std::abs(steps); ++i) {
    Pause();
    // ArrowArea is relative to the property, so the property's corner on the screen is added. The
    // sign of `steps` picks the arrow: -3 means three taps on the one for stepping down, with a
    // pause before each to keep them single steps.
    user_.Tap(found.ScreenRect().TopLeft() + found.ArrowArea(steps).Centre());
  }
}

void DialogDriver::StepByKeys(std::string_view property, int steps) {
  FocusByKeys(property);
  Press(steps < 0 ? kKeyLeft : kKeyRight, std::abs(steps));
}

void DialogDriver::Choose(std::string_view property, std::string_view text) {
  WndProperty& found = As<WndProperty>(property);
  FocusByTap(found);
  // Tries one direction and then the other, in case the choices end instead of starting over. The
  // text is compared before each tap, so a property that already shows it is left unchanged.
  for (const int direction : {1, -1}) {
    const Point arrow = found.ScreenRect().TopLeft() + found.ArrowArea(direction).Centre();
    for (int i = 0; i < kMaxPresses && found.GetText() != text; ++i) user_.Tap(arrow);
  }
  if (found.GetText() != text) Fail(property, "does not offer \"" + std::string(text) + "\"");
}

void DialogDriver::Enter(std::string_view property, std::string_view text) {
  WndProperty& found = As<WndProperty>(property);
  FocusByTap(found);
  // The double tap has to come before the typing, so that the new text replaces the value.
  user_.DoubleTap(found.GetEditBox().ScreenRect().Centre());
  user_.Type(text);
  // Up is pressed only if Down has left the focus where it was, as it may on the last control of a
  // form.
  for (const KeyCode key : {kKeyDown, kKeyUp}) {
    if (found.GetFocused()) user_.Press(key);
  }
}

void DialogDriver::MoveToItem(std::string_view list, int item) {
  const WndListFrame& found = As<WndListFrame>(list);
  if (item < 0 || item >= found.Info().ItemCount) Fail(list, "has no item " + std::to_string(item));
  // The distance is measured after this tap, since the tap may move the cursor. With the cursor
  // then on item 5 and item 2 wanted, the distance is -3 and Up is pressed three times.
  if (!found.GetFocused()) user_.Tap(*found.GetRow());
  const int distance = item - *found.ChosenItem();
  for (int i = 0; i < std::abs(distance); ++i) user_.Press(distance < 0 ? kKeyUp : kKeyDown);
}

void DialogDriver::EnterItem(std::string_view list, int item) {
  MoveToItem(list, item);
  Press(kKeyReturn);
}

void DialogDriver::TapRow(std::string_view list, int row) {
  Pause();
  const WndListFrame& found = As<WndListFrame>(list);
  const Size size = found.GetRow()->Bounds().Extent();
  // Aims at the middle of the row: with rows 20 pixels high, row 2 is tapped 2 * 20 + 10 = 50
  // pixels below the top of the list.
  user_.Tap(found.ScreenRect().TopLeft() + Point{size.Width / 2, row * size.Height + size.Height / 2});
}

std::string DialogDriver::Message() const {
  return IsOpen() && Form().GetName() == MessageBox::kFormName ? Text(MessageBox::kTextName) : "";
}

void DialogDriver::Answer(std::string_view button) {
  if (Form().GetName() != MessageBox::kFormName) Fail(Title(), "is no message box");
  Tap(button);
}

std::string DialogDriver::LayoutFaults() const { return FindLayoutFaults(Form()); }

}  // namespace orvane
