#include "display/display.h"

#include "core/core.h"
#include "glide/glide.h"
#include "instruments/instruments.h"
#include "platform/desktop.h"
#include "ui/ui.h"

namespace orvane {

Display::Display(Core& core, Desktop& desktop, Ui& ui, Geodata& geodata, Glide& glide, Instruments& instruments)
    : Map(core, geodata, glide, desktop.Root(), ui.Layout, ui.Fonts),
      KeyActions(core.Settings, core.Units, core.State, core.Flight, core.Conditions, core.Messages, glide.Task,
                 glide.Wind, glide.Temperature, instruments.Devices, BoxHooks),
      Boxes(desktop.Root(), ui.Layout, ui.Fonts, core.Settings, core.State, core.Activity,
            core.Triggers.NewFixAvailable, ui.Input,
            {core.Settings, core.Units, core.Flight, core.Conditions, glide.Task, glide.Temperature, BoxHooks},
            KeyActions, BoxHooks),
      Strip(desktop.Root(), ui.Layout, ui.Fonts.CDIWindowFont),
      Vario(desktop.Root(), ui.Layout, ui.Fonts, core.Settings, core.Units, core.State, core.Flight, core.Conditions),
      Radar(desktop.Root(), ui.Layout, ui.Fonts.TitleWindowFont, core.Settings, core.Units, instruments.Flarm),
      Buttons(desktop.Root(), ui.Layout, ui.Fonts.MapWindowBoldFont, ui.Input, ui.Animation, core.Settings, core.State,
              core.Translation),
      Messages(desktop.Root(), ui.Layout, ui.Fonts, core.Messages, core.Settings) {
  Map.Hooks.SetInputMode = [&ui](std::string_view mode) { ui.Input.SetInputMode(mode); };
  Map.Hooks.ProcessKeyPress = [&ui](KeyCode key) { ui.Input.ProcessKeyPress(key); };
  Map.Hooks.OpenMenu = [&ui] { ui.Input.OpenMenu(); };
  ConnectMapAndPanel();
}

void Display::ConnectMapAndPanel() {
  Map.Hooks.DefocusInfoBox = [this] { Boxes.DefocusInfoBox(); };
  Map.Hooks.ApplyFullScreen = [this](bool full_screen) {
    full_screen ? Boxes.HideInfoBoxes() : Boxes.ShowInfoBoxes();
    Vario.ShowVarioGauge(!full_screen);
  };
  Map.Hooks.RenderGauges = [this](const SensorData& sensor, const DerivedData& derived) {
    Radar.RenderFLARMGauge(sensor);
    Strip.UpdateCDIStrip(sensor, derived);
  };

  BoxHooks.IsPilotPanning = [this] { return Map.View.IsPanMode() && !Map.View.IsTargetPanMode(); };
  BoxHooks.IsWaypointReachable = [this](int waypoint) { return Map.Queries.IsWaypointReachable(waypoint); };
  BoxHooks.GiveKeyboardToMap = [this] {
    // An open dialog would be left without keys.
    if (!Map.Window.GetDesktop().ModalWindow()) Map.Window.SetFocus();
  };
  BoxHooks.ShowMainWindowAndRedraw = [this] { Map.Window.ShowMainWindowAndRedraw(); };
  BoxHooks.PopupWaypointDetails = [this] { Map.Hooks.PopupWaypointDetails(); };
}

}  // namespace orvane
