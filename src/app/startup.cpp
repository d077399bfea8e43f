#include <fmt/core.h>

#include <cstdio>

#include "app/calculation_cycle.h"
#include "app/events/event_actions.h"
#include "app/layers.h"
#include "app/made_up_fix.h"
#include "app/program.h"
#include "app/settings_changes.h"
#include "dialogs/common/startup_dialog.h"

namespace orvane {

bool Program::InitApplicationInstance() {
  // Before the first line of the log, which would empty that of the instance that is running.
  if (!instance_lock_.Acquire()) {
    fmt::print(stderr, "Orvane: one is running already, and has been brought to the front\n");
    return false;
  }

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
  // A terrain that came without its overview is opened at once, and the overview found beside the flight.
  layers_ = std::make_unique<Layers>(
      core_, desktop_,
      worker_mode_ == Worker::Mode::Stepped ? Terrain::Scanning::Stepped : Terrain::Scanning::OwnThread);
  // The layers have made all of these.
  for (const char* made_with_the_layers :
       {"Load unit bitmaps", "Create info boxes", "Create FLARM gauge", "Create CDI", "Create button labels",
        "Initialise fonts", "Initialise message system", "Create map window"}) {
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

/// The steps of the start-up in their order, each with the line that the start-up log gets just before it. Steps
/// whose line comes from deeper down have none here. Nothing asks the pilot anything before the ports are open and
/// the workers run: the site, whose files may raise questions, is loaded by FinishStartup.
const Program::Step Program::kStartupSteps[] = {
    {"Initialising critical sections and events", &Program::RecoverFlightLog},
    {"", &Program::InitCalculations},
    {"", &Program::OpenGeoid},
    {"", &Program::LoadProfileAndSettings},
    {"Create Vario", &Program::StartVarioGauge},
    {"", &Program::ResetSensorData},
    {"", &Program::LoadWindAndPolar},
    {"RASP load", &Program::ScanWeather},
    {"", &Program::OpenFlarmDetails},
    {"Register serial devices", &Program::StartDevices},
    {"GlidePolar::SetBallast", &Program::ApplyBallast},
    {"CreateDrawingThread", &Program::StartDrawingThread},
    {"ShowInfoBoxes", &Program::ShowInfoBoxes},
    {"CreateCalculationThread", &Program::StartCalculationThreads},
    {"AirspaceWarnListInit", &Program::InitAirspaceWarnings},
    {"dlgAirspaceWarningInit", &Program::InitAirspaceWarningDialog},
    {"ProgramStarted=1", &Program::EnterMessageLoop},
};

void Program::Startup() { RunSteps(kStartupSteps); }

void Program::RunSteps(std::span<const Step> steps) {
  for (const auto& [line, step] : steps) {
    if (!line.empty()) Log(line);
    (this->*step)();
  }
}

void Program::RecoverFlightLog() { layers_->Instruments.FlightLog.Folder.RecoverFlightLog(); }
void Program::InitCalculations() { layers_->Glide.Calculations.InitCalculations(); }
void Program::OpenGeoid() { layers_->Geodata.Geoid.OpenGeoid(); }
void Program::ResetSensorData() {
  auto flight = core_.Flight.Lock();
  orvane::ResetSensorData(flight.Sensor(), core_.Clock.UtcNow());
}
void Program::InitAirspaceWarnings() { layers_->Glide.AirspaceWarnings.AirspaceWarnListInit(); }
void Program::InitAirspaceWarningDialog() { layers_->Dialogs.AirspaceWarnings.dlgAirspaceWarningInit(); }

void Program::EnterMessageLoop() {
  core_.State.ProgramStarted = StartupState::MessageLoopEntered;
  core_.State.ProgramRunning = true;
  core_.Triggers.MapDirty.Raise();
}

void Program::LoadProfileAndSettings() {
  ShowStartupDialog(layers_->Dialogs.Context);
  core_.Profiles.RestoreRegistry();
  layers_->Ui.Progress.CreateProgressDialog("Initialising");
  Settings& settings = core_.Settings;
  const auto loading =
      core_.SettingsWriter.MarkWhileLoading({&settings.LanguageFile, &settings.StatusFile, &settings.InputFile});

  Log("Loading language file");
  settings.LanguageFile.Load([&](const std::string& path) { return core_.Translation.LoadLanguageFile(path); },
                             "default.ovl");

  Log("Loading status file");
  settings.StatusFile.Load([&](const std::string& path) { return core_.Messages.Table().LoadStatusFile(path); });

  Log("Loading input events file");
  layers_->Ui.Input.LoadInputEvents(settings.InputFile);
}

void Program::StartVarioGauge() {
  VarioGauge& vario = layers_->Display.Vario;
  vario.RenderVarioGauge();
  vario.ShowVarioGauge(true);
}

void Program::LoadWindAndPolar() {
  layers_->Glide.Wind.LoadWindFromRegistry(core_.Log);
  const auto loading = core_.SettingsWriter.MarkWhileLoading({&core_.Settings.PolarFile});
  // Its warning waits for the end of the start-up, when the ports are open.
  layers_->Glide.Polar.LoadGliderPolar(core_.Log, held_notices_);
}

/// Once after the polar and the devices, which may both change the ballast.
void Program::ApplyBallast() { layers_->Glide.Polar.SetBallast(); }

void Program::ScanWeather() {
  layers_->Ui.Progress.CreateProgressDialog("Scanning weather forecast");
  layers_->Geodata.Weather.ScanRaspTimes();
}

void Program::OpenFlarmDetails() { layers_->Instruments.Flarm.OpenFLARMDetails(core_.Folder, core_.Log); }

void Program::StartDevices() {
  Instruments& instruments = layers_->Instruments;
  layers_->Ui.Progress.CreateProgressDialog("Starting devices");
  if (!core_.State.IsSimulator) {
    if (attach_ports_) attach_ports_(instruments.Ports);
    instruments.Ports.RestartCommPorts();
  }
  instruments.Devices.InitDevices();
}

void Program::StartDrawingThread() {
  layers_->Ui.Progress.CreateProgressDialog("Initialising display");
  const auto draw = [this] {
    if (layers_->Display.Map.Drawing.Step() && core_.State.ProgramStarted == StartupState::MessageLoopEntered) {
      core_.State.ProgramStarted = StartupState::FirstFrameDrawn;
    }
  };
  drawing_thread_.emplace(core_.Triggers.MapDirty, draw, worker_mode_);
}

void Program::ShowInfoBoxes() {
  layers_->Display.Boxes.ShowInfoBoxes();
  layers_->Display.Boxes.FocusMapWindow();
}

void Program::StartCalculationThreads() {
  const auto calculate = [this] { RunCalculationCycle(*layers_); };
  calculation_thread_.emplace(core_.Triggers.NewFixAvailable, calculate, worker_mode_);
  const auto reach = [this] {
    if (core_.Triggers.ReachDue.Take()) layers_->Glide.ReachWorker.Step();
  };
  reach_thread_.emplace(core_.Triggers.ReachDue, reach, worker_mode_);

  const auto draw_vario = [this] {
    if (core_.Triggers.VarioUpdated.Take() && core_.State.IsMapDrawingActive() && core_.State.VarioGaugeVisible) {
      layers_->Display.Vario.RenderVarioGauge();
    }
  };
  vario_gauge_thread_.emplace(core_.Triggers.VarioUpdated, draw_vario, worker_mode_);
}

/// The first tick after the first frame. The ports' bytes count from its start, and the calculations and the logger
/// run, so a question about a file of the site costs the flight nothing.
void Program::FinishStartup() {
  core_.State.ProgramStarted = StartupState::Running;
  LoadWholeSite();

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
  startup_finished_ = true;
  Log("ProgramStarted=3");
  LogFreeMemory();

  core_.SettingsWriter.WriteNow();
  held_notices_.TellAll(layers_->Ui.Questions);
  TellUnusableFiles(*layers_);
}

void Program::LoadWholeSite() {
  SettingsChangedFlags everything;
  everything.MapFile = true;
  LoadSite(*layers_, everything);
}

}  // namespace orvane
