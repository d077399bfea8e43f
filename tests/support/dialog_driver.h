#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/ui_driver.h"
#include "ui/controls/wnd_form.h"

namespace orvane {

/// Works the dialog that is on top as a pilot would, only through taps and keys, and waits before each for the key
/// debounce and for the first second of the dialog. A control is named by its name, or else by its caption, and must
/// be on the screen; if it is not, the call throws and says what is there.
///
///     DialogDriver dialog(program.User(), program->Desktop);
///     dialog.Step("Ballast", +2);
///     EXPECT_EQ(dialog.Text("prpBallastLitres"), "20 l");
///     EXPECT_EQ(dialog.LayoutFaults(), "");
///     dialog.Tap("Close");
class DialogDriver {
 public:
  DialogDriver(UiDriver& user, Desktop& desktop) : user_(user), desktop_(desktop) {}

  bool IsOpen() const;
  WndForm& Form() const;
  /// The form's caption; empty when no dialog is open.
  std::string Title() const;
  bool Shows(std::string_view control) const { return Find(control) != nullptr; }
  WndControl& Control(std::string_view control) const;
  /// What a property's edit box shows (without the unit while it has the focus), or any other control's caption.
  std::string Text(std::string_view control) const;
  /// The name, or else the caption, of the control that has the focus.
  std::string Focused() const;

  /// What lies out of sight in a form that scrolls is first given the focus with Up and Down.
  void Tap(std::string_view control);
  void Press(KeyCode key, int times = 1);
  /// With Up and Down.
  void FocusByKeys(std::string_view control);
  void PressByKeys(std::string_view button);
  /// Holds Enter on a property for long enough to ask for its help.
  void AskForHelp(std::string_view property);

  /// Single steps up or, when negative, down; by tapping the arrow buttons, or by keys.
  void Step(std::string_view property, int steps);
  void StepByKeys(std::string_view property, int steps);
  /// Steps a list of choices, or a flag, until it shows the text.
  void Choose(std::string_view property, std::string_view text);
  /// Types over the value and moves the focus away, which stores it.
  void Enter(std::string_view property, std::string_view text);

  /// Brings the cursor of a list to the item with the arrow keys.
  void MoveToItem(std::string_view list, int item);
  void EnterItem(std::string_view list, int item);
  /// Taps a row on the screen, counted from 0.
  void TapRow(std::string_view list, int row);

  /// The text of the message box; empty when the dialog on top is not one.
  std::string Message() const;
  /// Taps a button of the message box, and throws when there is no message box.
  void Answer(std::string_view button);

  /// See FindLayoutFaults.
  std::string LayoutFaults() const;

 private:
  WndControl* Find(std::string_view control) const;
  template <class Kind>
  Kind& As(std::string_view control) const;
  void Pause();
  void FocusByTap(WndProperty& property);

  UiDriver& user_;
  Desktop& desktop_;
};

}  // namespace orvane
