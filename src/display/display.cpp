#include "display/display.h"

#include "core/core.h"
#include "platform/desktop.h"
#include "ui/ui.h"

namespace orvane {

Display::Display(Core& core, Desktop& desktop, Ui& ui, Geodata& geodata, Glide& glide)
    : Map(core, geodata, glide, desktop.Root(), ui.Layout, ui.Fonts),
      Buttons(desktop.Root(), ui.Layout, ui.Fonts.MapWindowBoldFont, ui.Input, ui.Animation, core.Settings, core.State,
              core.Translation),
      Messages(desktop.Root(), ui.Layout, ui.Fonts, core.Messages, core.Settings) {
  Map.Hooks.SetInputMode = [&ui](std::string_view mode) { ui.Input.SetInputMode(mode); };
  Map.Hooks.ProcessKeyPress = [&ui](KeyCode key) { ui.Input.ProcessKeyPress(key); };
  Map.Hooks.OpenMenu = [&ui] { ui.Input.OpenMenu(); };
}

}  // namespace orvane
