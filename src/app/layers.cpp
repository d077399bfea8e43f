#include "app/layers.h"

#include "app/label_state.h"
#include "app/replay_notes.h"

namespace orvane {

Layers::Layers(orvane::Core& core, orvane::Desktop& desktop, Terrain::Scanning terrain_scanning)
    : Core(core),
      Desktop(desktop),
      Ui(core, desktop),
      Geodata(core, Ui.Progress, terrain_scanning),
      Glide(core, Geodata.Terrain, Ui.Questions, Ui.Progress),
      Instruments(core, Glide, Ui.Questions, Ui.Progress),
      Display(core, desktop, Ui, Geodata, Glide, Instruments),
      Dialogs({core, Ui, Geodata, Glide, Instruments, Display}) {
  Glide.WaypointFiles.OnSettingChanged = [&core] { core.Profiles.StoreRegistry(); };
  Display.Buttons.ReadLabelState = [this] { return ReadLabelState(*this); };
  Instruments.Logger.ShowMainWindowAndRedraw = [this] { Display.Map.Window.ShowMainWindowAndRedraw(); };
  Instruments.Replay.OnNote = [this](const ReplayNote& note) { RunReplayNote(*this, note); };
}

}  // namespace orvane
