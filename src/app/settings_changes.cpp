#include "app/settings_changes.h"

#include <vector>

#include "app/layers.h"
#include "dialogs/config/configuration_dialog.h"
#include "util/archive.h"

namespace orvane {
namespace {

void EnableDrawing(Core& core, bool enabled) {
  const ScopedLock frame_finished(core.Locks.MapDrawingLock());
  core.State.SetDrawingEnabled(enabled);
}

/// Those that LoadSite reads for these changes.
std::vector<const FileSetting*> FilesToLoad(const Settings& settings, const SettingsChangedFlags& changed) {
  std::vector<const FileSetting*> files;
  if (changed.WaypointFiles || changed.TerrainFile || changed.AirfieldFile) {
    files.insert(files.end(),
                 {&settings.TerrainFile, &settings.WPFile, &settings.AdditionalWPFile, &settings.AirfieldFile});
  }
  if (changed.TopologyFile) files.push_back(&settings.TopologyFile);
  if (changed.AirspaceFiles) files.insert(files.end(), {&settings.AirspaceFile, &settings.AdditionalAirspaceFile});
  if (changed.Polar) files.push_back(&settings.PolarFile);
  return files;
}

}  // namespace

void LoadSite(Layers& layers, SettingsChangedFlags changed) {
  if (changed.MapFile) {
    changed.AirspaceFiles = changed.AirfieldFile = changed.WaypointFiles = true;
    changed.TerrainFile = changed.TopologyFile = true;
  }

  Geodata& geodata = layers.Geodata;
  Glide& glide = layers.Glide;
  const FileSetting& map = layers.Core.Settings.MapFile;
  const bool reads_waypoints = changed.WaypointFiles || changed.TerrainFile || changed.AirfieldFile;
  std::vector<const FileSetting*> files = FilesToLoad(layers.Core.Settings, changed);
  // The map archive is named by the loading marker while any of the files that fall back on its members load, so
  // that an archive that stops the program is skipped like any other file.
  const bool reads_map = reads_waypoints || changed.TopologyFile;
  if (reads_map && (changed.MapFile || !map.PathInUse().empty())) files.push_back(&map);
  const auto loading = layers.Core.SettingsWriter.MarkWhileLoading(files);
  if (changed.MapFile) {
    map.BeginLoads();
    // Its members are read only where no setting names a file of their own, so it is not told of by them.
    const std::string archive = map.PathInUse();
    if (!archive.empty() && !IsReadableArchive(archive)) {
      layers.Core.Settings.Unusable().Note(archive, "not found or not readable");
    }
  }
  if (reads_waypoints) {
    // The same waypoint files read again hold the task's places still; other files clear it.
    const auto kept = changed.WaypointFiles ? std::nullopt : glide.Task.KeepTask();
    glide.Task.ClearTaskPoints();
    geodata.ShutdownTerrain();
    geodata.StartupTerrain();
    glide.WaypointFiles.ReadWayPoints();
    glide.WaypointFiles.ReadAirfieldFile();
    if (changed.WaypointFiles || changed.TerrainFile) {
      glide.WaypointFiles.SetHome(layers.Core.Flight, changed.WaypointFiles);
    }
    geodata.ReloadTerrainTiles(layers.Core.Flight.CopySensor().FixPosition);
    if (kept) glide.Task.RestoreTask(*kept);
  }
  if (changed.TopologyFile) {
    geodata.Topology.CloseTopology();
    geodata.Topology.OpenTopology();
    geodata.Topology.OpenMarks();
  }
  if (changed.AirspaceFiles) glide.AirspaceFiles.LoadAirspaceFiles(layers.Ui.Questions, layers.Ui.Progress);
  if (changed.Polar) {
    glide.Polar.LoadGliderPolar(layers.Core.Log, layers.Ui.Questions);
    glide.Polar.SetBallast();
  }
}

void TellUnusableFiles(Layers& layers) {
  const std::string report = layers.Core.Settings.Unusable().TakeReport();
  if (report.empty()) return;
  layers.Ui.Questions.Tell(layers.Core.Translation.TranslateText("These files could not be used:") + "\r\n" + report,
                           "Files");
}

void OpenSystemSettings(Layers& layers) {
  Core& core = layers.Core;
  // An instrument's switch can raise the event while the dialog is open.
  if (core.State.SettingsDialogOpen) return;
  if (!core.State.IsSimulator && core.Settings.LockSettingsInFlight && core.Flight.CopyDerived().Flying) {
    core.Messages.ShowStatusMessage("Settings locked in flight");
    return;
  }
  BeginSettingsChange(layers);
  ShowConfigurationDialog(layers.Dialogs);
  ApplySettingsChanges(layers);
}

void BeginSettingsChange(Layers& layers) {
  layers.Core.State.SettingsDialogOpen = true;
  EnableDrawing(layers.Core, false);
  layers.Core.SettingsChanged = {};
}

void ApplySettingsChanges(Layers& layers) {
  Core& core = layers.Core;
  if (!core.State.ProgramRunning || layers.Desktop.IsTerminating()) return;

  layers.Display.Boxes.FocusMapWindow();
  core.State.SettingsDialogOpen = false;
  LoadSite(layers, core.SettingsChanged);
  layers.Ui.Progress.CloseProgressDialog();
  // The ports open only at start-up, so this just notes the change in the log.
  if (core.SettingsChanged.Ports && !core.State.IsSimulator) layers.Instruments.Ports.RestartCommPorts();
  EnableDrawing(core, true);
  layers.Display.Map.Drawing.ForceCacheUpdate();
  layers.Display.Map.Window.SetFocus();
  core.State.InfoBoxRefreshPending = true;
  core.SettingsWriter.WriteNow();
  TellUnusableFiles(layers);
}

}  // namespace orvane
