#pragma once

#include "core/prompts.h"

namespace orvane {

struct Toolkit;

/// Asks in a small dialog in the middle of the screen, which grows with its text.
class MessageBox final : public Questions {
 public:
  static constexpr std::string_view kFormName = "frmOrvaneMessageDlg";
  static constexpr std::string_view kTextName = "frmMessageDlgText";
  static constexpr std::string_view kIconName = "frmMessageDlgIcon";

  explicit MessageBox(Toolkit& toolkit) : toolkit_(toolkit) {}

  Answer ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons,
                           MessageIcon icon = MessageIcon::None) override;

 private:
  Toolkit& toolkit_;
};

}  // namespace orvane
