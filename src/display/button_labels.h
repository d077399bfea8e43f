#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "display/label_macros.h"
#include "ui/controls/widgets.h"
#include "ui/input/screen_buttons.h"

namespace orvane {

class InputEvents;
struct ScreenLayout;
class SettingsKey;
class ZoomAnimation;

/// Where a screen button lies in the client area.
Rect ScreenButtonArea(const ScreenLayout& layout, int button);

/// The sixteen buttons over the map on which the input modes put their labels. Main thread only.
class ButtonLabels final : public ScreenButtons {
 public:
  static constexpr int kCount = 16;

  /// The buttons start hidden, in front of the windows made so far, and serve `input` for as long as they live.
  ButtonLabels(Window& parent, const ScreenLayout& layout, const Font& font, InputEvents& input,
               ZoomAnimation& animation, const Settings& settings, RunState& run, const Translation& texts);
  ~ButtonLabels() override;

  /// Asked whenever a label has macros.
  std::function<LabelState()> ReadLabelState = [] { return LabelState(); };

  /// Notes where each button is, for other programs to read.
  void StorePositions(SettingsKey& key) const;
  const StaticText& Button(int button) const { return *buttons_.at(button).Label; }

  void SetButtonLabelText(int button, std::string_view text) override;
  void AnimateButton(int button) override;
  bool IsButtonShown(int button) const override { return Exists(button) && buttons_[button].Label->IsVisible(); }
  bool IsButtonUnavailable(int button) const override { return Exists(button) && buttons_[button].Unavailable; }

 private:
  struct ScreenButton {
    std::unique_ptr<StaticText> Label;
    bool Unavailable = false;
  };

  static bool Exists(int button) { return button >= 0 && button < kCount; }
  void CheckButtonPress(int button);

  Font font_;
  InputEvents& input_;
  ZoomAnimation& animation_;
  const Settings& settings_;
  RunState& run_;
  const Translation& texts_;
  std::vector<ScreenButton> buttons_;
};

}  // namespace orvane
