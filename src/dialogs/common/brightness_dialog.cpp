/*
 * Lets the pilot set the backlight's mode and brightness, and passes each change on at once as
 * commands to the display's library. The dialog's fields write straight into `backlight`, which
 * the caller keeps, and the commands are built from it. Commands that come too close together are
 * dropped, while the stored values still change.
 */
#include "dialogs/common/brightness_dialog.h"

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/format.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kCommandGapMs = 200;

void SendCommands(const DialogContext& context, Backlight& backlight) {
  const std::int64_t now = context.Core.Clock.Milliseconds();
  // After commands at 1000 ms, a change at 1150 is not sent, but one at 1200 is. The first one
  // ever passes, as no time is stored yet.
  if (backlight.LastCommandMs && now - *backlight.LastCommandMs < kCommandGapMs) return;
  backlight.LastCommandMs = now;

  const auto send = [&](std::string_view format) {
    context.Ui.Handlers.Run("DLLExecute", Printf(format, backlight.Percent));
  };
  // The mode goes out before the brightness that belongs to it.
  if (backlight.Automatic) {
    send("altairplatform.dll SetAutoMode on");
    send("altairplatform.dll SetAutoBrightness %03d");
  } else {
    send("altairplatform.dll SetAutoMode off");
    send("altairplatform.dll SetManualBrightness %03d");
  }
}

}  // namespace

void ShowBrightnessDialog(const DialogContext& context, Backlight& backlight) {
  // Ties a form field to a member of `backlight`. The member is held by reference, so it has to
  // outlive the form.
  const auto link = [&](auto& value) {
    const auto store = [&](double number) {
      // For `Automatic` the number turns into a bool: 0 is false, anything else true.
      value = RoundToInt(number);
      SendCommands(context, backlight);
    };
    return LinkValue([&] { return value; }, store);
  };
  const auto form = LoadDialog(context.Ui.Toolkit, "dlgBrightness",
                               {
                                   {"OnAutoData", link(backlight.Automatic)},
                                   {"OnBrightnessData", link(backlight.Percent)},
                                   {"OnCloseClicked", CloseForm{}},
                               });
  if (!form) return;

  form->ShowModal();
  SendCommands(context, backlight);
}

}  // namespace orvane
