#include "app/calculation_cycle.h"
#include "app/events/event_actions.h"
#include "app/layers.h"
#include "app/made_up_fix.h"
#include "app/program.h"
#include "dialogs/common/startup_dialog.h"

namespace orvane {

bool Program::InitApplicationInstance() {
  // Before the first line of the log, which would empty that of the instance that is running.
  if (!instance_lock_.Acquire()) return false;

  for (const char* folder : {"persist", "logs", "config"}) core_.Folder.CreateDataDirectory(folder);
  Log("Starting Orvane " + VersionText());
  LogFreeMemory();

  Log("Initialise application instance");
  if (command_line_.ProfilePath) core_.Profiles.Choose(*command_line_.ProfilePath);
  core_.Profiles.RestoreRegistry();
  Log("StatusFileInit");
  core_.Messages.Table().StatusFileInit();

  CreateWindows();
  return true;
}

void Program::CreateWindows() {
  Log("Create main window");
  desktop_.Open("Orvane");
  layers_ = std::make_unique<Layers>(core_, desktop_);
  for (const char* made_with_the_layers :
       {"Load unit bitmaps", "Create info boxes", "Create FLARM gauge", "Create button labels", "Initialise fonts",
        "Initialise message system", "Create map window"}) {
    Log(made_with_the_layers);
  }

  Display& display = layers_->Display;
  display.Boxes.StorePositions();
  display.Buttons.StorePositions(core_.Key);
  display.Buttons.SetButtonLabelText(0, "MODE");
  display.Map.View.LoadScaleList();
  display.Map.Window.SetFocus();

  RegisterEventActions(*layers_);
  timer_.emplace(*layers_);
  main_window_.emplace(*layers_, [this] { OnTimer(); });
  display.Map.Window.ShowMainWindowAndRedraw();
}

void Program::Startup() {
  Log("Initialising critical sections and events");
  layers_->Instruments.FlightLog.Folder.RecoverFlightLog();
  layers_->Glide.Calculations.InitCalculations();
  layers_->Geodata.Geoid.OpenGeoid();
  LoadProfileAndSettings();
  StartGauges();
  ResetSensorData(core_.Flight.Lock().Sensor, core_.Clock.UtcNow());
  LoadWindAndPolar();
  LoadSite();
  StartDevices();
  ApplyBallast();
  StartThreads();

  Log("AirspaceWarnListInit");
  layers_->Glide.AirspaceWarnings.AirspaceWarnListInit();
  Log("dlgAirspaceWarningInit");
  layers_->Dialogs.AirspaceWarnings.dlgAirspaceWarningInit();

  Log("ProgramStarted=1");
  core_.State.ProgramStarted = StartupState::MessageLoopEntered;
  core_.State.ProgramRunning = true;
  core_.Triggers.MapDirty.Raise();
}

void Program::LoadProfileAndSettings() {
  ShowStartupDialog(layers_->Dialogs.Context);
  core_.Profiles.RestoreRegistry();
  layers_->Ui.Progress.CreateProgressDialog("Initialising");

  Log("Loading language file");
  core_.Settings.LanguageFile.Load([&](const std::string& path) { return core_.Translation.LoadLanguageFile(path); },
                                   "default.ovl");

  Log("Loading status file");
  core_.Settings.StatusFile.Load([&](const std::string& path) { return core_.Messages.Table().LoadStatusFile(path); });

  Log("Loading input events file");
  layers_->Ui.Input.LoadInputEvents(core_.Settings.InputFile);
}

void Program::StartGauges() {
  Log("Create CDI");
  Log("Create Vario");
  VarioGauge& vario = layers_->Display.Vario;
  vario.RenderVarioGauge();
  vario.ShowVarioGauge(true);
}

void Program::LoadWindAndPolar() {
  layers_->Glide.Wind.LoadWindFromRegistry(core_.Log);
  layers_->Glide.Polar.LoadGliderPolar(core_.Log, layers_->Ui.Questions);
  ApplyBallast();
}

void Program::ApplyBallast() {
  Log("GlidePolar::SetBallast");
  layers_->Glide.Polar.SetBallast();
}

void Program::LoadSite() {
  Geodata& geodata = layers_->Geodata;
  Glide& glide = layers_->Glide;
  geodata.StartupTerrain();
  glide.WaypointFiles.ReadWayPoints();
  glide.WaypointFiles.ReadAirfieldFile();
  glide.WaypointFiles.SetHome(core_.Flight, false);
  geodata.ReloadTerrainTiles(core_.Flight.CopySensor().FixPosition);

  layers_->Ui.Progress.CreateProgressDialog("Scanning weather forecast");
  Log("RASP load");
  geodata.Weather.ScanRaspTimes();

  glide.AirspaceFiles.LoadAirspaceFiles(layers_->Ui.Questions, layers_->Ui.Progress);
  geodata.Topology.OpenTopology();
  geodata.Topology.OpenMarks();
  layers_->Instruments.Flarm.OpenFLARMDetails(core_.Folder, core_.Log);
}

void Program::StartDevices() {
  Instruments& instruments = layers_->Instruments;
  layers_->Ui.Progress.CreateProgressDialog("Starting devices");
  Log("Register serial devices");
  if (!core_.State.IsSimulator) {
    if (attach_ports_) attach_ports_(instruments.Ports);
    instruments.Ports.RestartCommPorts();
  }
  instruments.Devices.InitDevices();
}

void Program::StartThreads() {
  layers_->Ui.Progress.CreateProgressDialog("Initialising display");

  Log("CreateDrawingThread");
  const auto draw = [this] {
    if (layers_->Display.Map.Drawing.Step() && core_.State.ProgramStarted == StartupState::MessageLoopEntered) {
      core_.State.ProgramStarted = StartupState::FirstFrameDrawn;
    }
  };
  drawing_thread_.emplace(core_.Triggers.MapDirty, draw, worker_mode_);

  Log("ShowInfoBoxes");
  layers_->Display.Boxes.ShowInfoBoxes();
  layers_->Display.Boxes.FocusMapWindow();

  Log("CreateCalculationThread");
  const auto calculate = [this] { RunCalculationCycle(*layers_); };
  calculation_thread_.emplace(core_.Triggers.NewFixAvailable, calculate, worker_mode_);

  const auto draw_vario = [this] {
    if (core_.Triggers.VarioUpdated.Take() && core_.State.IsMapDrawingActive() && core_.State.VarioGaugeVisible) {
      layers_->Display.Vario.RenderVarioGauge();
    }
  };
  vario_gauge_thread_.emplace(core_.Triggers.VarioUpdated, draw_vario, worker_mode_);
}

void Program::FinishStartup() {
  Log("CloseProgressDialog");
  layers_->Ui.Progress.CloseProgressDialog();

  const bool simulator = core_.State.IsSimulator;
  Log(simulator ? "GCE_STARTUP_SIMULATOR" : "GCE_STARTUP_REAL");
  core_.Events.QueueGlideComputerEvent(simulator ? GlideComputerEvent::StartupSimulator
                                                 : GlideComputerEvent::StartupReal);

  Log("Create default task");
  layers_->Glide.Task.SetDefaultTask();
  core_.Triggers.NewFixAvailable.Raise();
  layers_->Display.Map.View.RefreshMap();

  core_.State.ProgramStarted = StartupState::Running;
  Log("ProgramStarted=3");
  LogFreeMemory();
}

}  // namespace orvane
