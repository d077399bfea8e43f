#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/window.h"

namespace orvane {

struct Toolkit;

/// Bits of a control's border kind.
inline constexpr int kBorderTop = 2;
inline constexpr int kBorderRight = 4;
inline constexpr int kBorderBottom = 8;
inline constexpr int kBorderLeft = 16;

/// The base of everything in a dialog. A control owns its clients, which start with its font and colours. Setters
/// repaint by themselves, and none of them translates.
class WndControl : public Window {
 public:
  /// As the top of a control's bounds: directly under the client before it.
  static constexpr int kUnderPrevious = -1;

  /// For AddClient, as are the constructors of all controls but the form.
  WndControl(WndControl& owner, std::string name, Rect bounds);
  ~WndControl() override;

  template <class Control, class... Arguments>
  Control& AddClient(std::string name, Rect bounds, Arguments&&... arguments) {
    auto client = std::make_unique<Control>(*this, std::move(name), bounds, std::forward<Arguments>(arguments)...);
    Control& added = *client;
    Adopt(std::move(client));
    return added;
  }

  Toolkit& GetToolkit() const { return toolkit_; }
  /// What the sizes of a layout are multiplied by.
  int Scale() const;
  const std::string& GetName() const { return name_; }
  WndControl* GetOwner() const { return owner_; }
  const std::vector<std::unique_ptr<WndControl>>& Clients() const { return clients_; }
  /// This control or, depth first, one within it; null when there is none.
  WndControl* FindByName(std::string_view name);

  const std::string& GetCaption() const { return caption_; }
  void SetCaption(std::string_view caption);
  const Font& GetFont() const { return font_; }
  virtual void SetFont(const Font& font);
  Colour GetForeColor() const { return fore_colour_; }
  virtual void SetForeColor(Colour colour);
  Colour GetBackColor() const { return back_colour_; }
  virtual void SetBackColor(Colour colour);
  int GetBorderKind() const { return border_kind_; }
  void SetBorderKind(int bits);
  bool IsReadOnly() const { return read_only_; }
  virtual void SetReadOnly(bool read_only) { read_only_ = read_only; }

  /// In pixels.
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  /// Shows or hides the expert controls: those, here and further in, whose caption holds a "*".
  void ShowMarkedControls(bool show);
  void Redraw() { Invalidate(); }

  void SetHelpText(std::string_view text) { help_text_ = text; }
  /// For a control without a help text.
  void SetOnHelpCallback(std::function<void()> callback) { on_help_ = std::move(callback); }
  /// False when the control has no help to give.
  bool OnHelp();

  void SetCanFocus(bool can_focus) { can_focus_ = can_focus; }
  virtual bool GetFocused() const { return HasFocus(); }
  /// Null when nothing here is visible, focusable and writable.
  WndControl* GetFirstFocusable();
  /// Focuses the first control that will have it after (or before) this client, going outwards through the owners.
  /// Without a client all of them are tried. Null when there is none.
  WndControl* FocusNext(const WndControl* after = nullptr) { return MoveFocus(after, 1); }
  WndControl* FocusPrevious(const WndControl* before = nullptr) { return MoveFocus(before, -1); }

  /// All but the focus marks and the clients. A list draws its other rows with this.
  virtual void Paint(Canvas& canvas);

 protected:
  /// For the form, which has no owner and starts hidden.
  WndControl(Toolkit& toolkit, std::string name, Rect bounds);

  void OnPaint(Canvas& canvas) override;
  void OnSetFocus(Window*) override { Invalidate(); }
  void OnKillFocus(Window*) override { Invalidate(); }
  virtual void OnClientAdded(WndControl&) {}

 private:
  void Adopt(std::unique_ptr<WndControl> client);
  WndControl* MoveFocus(const WndControl* from, int direction);
  void PaintSelector(Canvas& canvas) const;

  Toolkit& toolkit_;
  WndControl* owner_ = nullptr;
  std::string name_;
  std::string caption_;
  std::string help_text_;
  std::function<void()> on_help_;
  Font font_;
  Colour fore_colour_ = kBlack;
  Colour back_colour_ = kWhite;
  int border_kind_ = 0;
  bool read_only_ = false;
  bool can_focus_ = false;
  std::vector<std::unique_ptr<WndControl>> clients_;
};

}  // namespace orvane
