#pragma once

#include <string_view>

namespace orvane {

/// The buttons over the map, as the input modes use them. A number that no button has is harmless.
class ScreenButtons {
 public:
  virtual ~ScreenButtons() = default;

  /// Expands the text's macros and shows it. A text that is empty or begins with a blank hides the button.
  virtual void SetButtonLabelText(int button, std::string_view text) = 0;
  virtual void AnimateButton(int button) = 0;
  virtual bool IsButtonShown(int button) const = 0;
  /// Whether the macros of its label forbid its action. That can be so for a hidden button too.
  virtual bool IsButtonUnavailable(int button) const = 0;
};

}  // namespace orvane
