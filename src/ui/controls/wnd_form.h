#pragma once

#include <cstdint>
#include <optional>

#include "ui/controls/wnd_button.h"
#include "ui/controls/wnd_list_frame.h"
#include "ui/controls/wnd_property.h"

namespace orvane {

/// The usual modal results. A dialog may use any other number but 0.
inline constexpr int kModalOk = 2;
inline constexpr int kModalCancel = 3;

/// A dialog's window: a title above a client area that holds the controls. It is hidden except within ShowModal.
/// Another thread reaches a form through Window::Post.
class WndForm final : public WndControl {
 public:
  /// True swallows the key.
  using KeyCallback = std::function<bool(KeyCode)>;

  /// A form that would overhang the screen is moved in as far as it can be. One taller than the screen is cut to it,
  /// and its controls scroll so that the focused one shows, or as a drag over the space between them moves them.
  WndForm(Toolkit& toolkit, std::string name, Rect bounds);
  ~WndForm() override;

  WndControl& ClientArea() const { return client_area_; }

  /// The control of that name and kind; null when the layout has none.
  template <class Kind>
  Kind* Find(std::string_view name) {
    return dynamic_cast<Kind*>(FindByName(name));
  }
  /// Read values through this, so that a setting whose row the pilot's layout lacks is left alone.
  template <class Kind = DataField>
  Kind* FindField(std::string_view name) {
    const WndProperty* property = Find<WndProperty>(name);
    return property ? dynamic_cast<Kind*>(property->GetDataField()) : nullptr;
  }

  /// These never fail: what the layout lacks is replaced by a control that is never shown, and is noted as missing.
  WndControl& Control(std::string_view name);
  WndButton& Button(std::string_view name);
  WndProperty& Property(std::string_view name);
  DataField& Field(std::string_view name) { return Property(name).Field(); }
  WndFrame& Frame(std::string_view name);
  WndOwnerDrawFrame& OwnerDrawFrame(std::string_view name);
  WndListFrame& List(std::string_view name);

  /// Runs until there is a modal result, and returns it. Escape and the end of the program give kModalCancel. In its
  /// first second the pilot cannot close a dialog: the key or tap was probably meant for what was there before.
  int ShowModal();
  bool IsRunning() const { return opened_ms_.has_value(); }
  bool HasJustOpened() const;
  /// Ends ShowModal when the present callback has returned.
  void SetModalResult(int result) { modal_result_ = result; }
  void Close() { SetModalResult(kModalCancel); }
  /// Makes a button set the modal result.
  void CloseOn(std::string_view button, int result = kModalOk);

  /// Twice a second within ShowModal, also while another dialog lies on top.
  void SetTimerNotify(std::function<void()> on_timer) { on_timer_ = std::move(on_timer); }
  /// These see the input before the focused control does.
  void SetKeyDownNotify(KeyCallback on_key_down) { on_key_down_ = std::move(on_key_down); }
  void SetKeyUpNotify(KeyCallback on_key_up) { on_key_up_ = std::move(on_key_up); }
  void SetLButtonUpNotify(std::function<bool(Point)> on_mouse_up) { on_mouse_up_ = std::move(on_mouse_up); }

  const Font& GetTitleFont() const { return title_font_; }
  void SetTitleFont(const Font& font);
  Rect TitleArea() const;
  void SetFont(const Font& font) override;
  void SetForeColor(Colour colour) override;
  void SetBackColor(Colour colour) override;
  void Paint(Canvas& canvas) override;

  /// The controls that the dialog asked for in vain, and the callbacks that the layout did.
  const std::vector<std::string>& MissingNames() const { return missing_names_; }
  void NoteMissing(std::string_view name);

 protected:
  void OnResize() override { PlaceClientArea(); }
  void OnTimer() override;
  bool OnKeyDown(KeyCode key) override;
  bool OnModalInput(const ScreenEvent& event) override;

 private:
  template <class Kind>
  Kind& FindOrStandIn(std::string_view name);
  void PlaceClientArea();
  void ScrollToFocus();
  void ScrollBy(int pixels);
  WndControl* FocusedControl();
  bool IsFinished();
  bool FilterKeyDown(const ScreenEvent& event);
  bool HelpWasHeldFor();
  std::int64_t Now() const;

  /// What the screen cuts off the bottom of the form, and how much of that is scrolled into view.
  int hidden_height_ = 0;
  int scroll_ = 0;
  /// The part of the client area that shows, below the title.
  WndControl& view_;
  WndControl& client_area_;
  WndControl stand_ins_;
  std::vector<std::string> missing_names_;
  Font title_font_;

  std::function<void()> on_timer_;
  KeyCallback on_key_down_;
  KeyCallback on_key_up_;
  std::function<bool(Point)> on_mouse_up_;

  int modal_result_ = 0;
  std::optional<std::int64_t> opened_ms_;
  std::optional<std::int64_t> enter_down_ms_;
  bool serving_input_ = false;
  bool serving_timer_ = false;
  bool key_swallowed_ = false;
};

}  // namespace orvane
