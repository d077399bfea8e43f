#include "dialogs/dialogs.h"

#include "dialogs/common/help_dialog.h"
#include "ui/ui.h"

namespace orvane {

Dialogs::Dialogs(const DialogContext& context) : Context(context) {
  Context.Ui.Toolkit.ShowHelpDialog = [this](std::string_view caption, std::string_view text) {
    ShowHelpDialog(Context, caption, text);
  };
}

}  // namespace orvane
