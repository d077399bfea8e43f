#include "display/display.h"

#include "core/core.h"
#include "platform/desktop.h"
#include "ui/ui.h"

namespace orvane {

Display::Display(Core& core, Desktop& desktop, Ui& ui)
    : Buttons(desktop.Root(), ui.Layout, ui.Fonts.MapWindowBoldFont, ui.Input, ui.Animation, core.Settings, core.State,
              core.Translation),
      Messages(desktop.Root(), ui.Layout, ui.Fonts, core.Messages, core.Settings) {}

}  // namespace orvane
