#include "app/layers.h"
#include "app/program.h"

namespace orvane {

/// The steps of the shutdown in their order, each with the line that the start-up log gets just before it.
const Program::Step Program::kShutdownSteps[] = {
    {"Entering shutdown...", &Program::BeginShutdown},
    {"dlgAirspaceWarningDeInit", &Program::DeInitAirspaceWarningDialog},
    {"AirspaceWarnListDeInit", &Program::DeInitAirspaceWarnings},
    {"", &Program::StopLogger},
    {"SaveSoundSettings", &Program::SaveSoundSettings},
    {"", &Program::StoreRegistry},
    {"CloseDrawingThread", &Program::StopThreads},
    {"Save default task", &Program::SaveTask},
    {"Clear task data", &Program::ClearTask},
    {"", &Program::CloseSite},
    {"Stop COM devices", &Program::StopDevices},
    {"", &Program::CloseWindows},
    {"Finished shutdown", &Program::FinishShutdown},
};

void Program::Shutdown() { RunSteps(kShutdownSteps); }

void Program::BeginShutdown() {
  Progress& progress = layers_->Ui.Progress;
  progress.CreateProgressDialog("Shutdown, please wait...");
  progress.StartHourglassCursor();
  LogFreeMemory();
  core_.State.ProgramRunning = false;
}

void Program::DeInitAirspaceWarningDialog() { layers_->Dialogs.AirspaceWarnings.dlgAirspaceWarningDeInit(); }
void Program::DeInitAirspaceWarnings() { layers_->Glide.AirspaceWarnings.AirspaceWarnListDeInit(); }
void Program::StopLogger() { layers_->Instruments.Logger.StopLoggerWithPrompt(AskPilot::No); }

/// Into the key before the profiles are made from it, since they win at the next start.
void Program::SaveSoundSettings() { core_.Settings.SaveSoundSettings(); }

void Program::StoreRegistry() {
  core_.Profiles.StoreRegistry();
  core_.SettingsWriter.WriteNow();
}

void Program::StopThreads() {
  drawing_thread_.reset();
  calculation_thread_.reset();
  reach_thread_.reset();
  vario_gauge_thread_.reset();
}

void Program::SaveTask() {
  Glide& glide = layers_->Glide;
  glide.Task.SetTaskAbortMode(AbortRequest::Resume);
  // A run that ends during start-up has not loaded the file yet, and a task without points is none: either would
  // replace the pilot's task by nothing.
  if (!task_restored_ || !glide.Task.IsValidTaskPoint(0)) return;
  const auto path = core_.Folder.ResolveInside(core_.Folder.GetDataPath("Default.tsk"));
  if (path) glide.Task.SaveTaskFile(*path);
}

void Program::ClearTask() {
  layers_->Glide.Task.ClearTaskPoints();
  layers_->Glide.WaypointFiles.FreeWaypointList();
}

void Program::CloseSite() {
  layers_->Geodata.CloseAll();
  layers_->Glide.Airspaces.CloseAirspaceData();
}

void Program::StopDevices() {
  layers_->Instruments.Devices.CloseDevices();
  layers_->Glide.Persist.SaveCalculationsPersist(core_.Flight.CopyDerived());
  layers_->Instruments.Flarm.ClearFLARMDetails();
}

void Program::CloseWindows() {
  layers_->Ui.Progress.CloseProgressDialog();
  layers_->Ui.Progress.StopHourglassCursor();
  // All of these go with the layers.
  for (const char* gone_with_the_layers :
       {"Close Gauges", "Close Messages", "Destroy Info Boxes", "Destroy Button Labels", "Delete Objects",
        "Delete Critical Sections", "Close Progress Dialog", "Close Calculations", "Close Windows",
        "Close Event Handles"}) {
    Log(gone_with_the_layers);
  }
  main_window_.reset();
  timer_.reset();
  layers_.reset();
}

void Program::FinishShutdown() { core_.SettingsWriter.WriteNow(); }

}  // namespace orvane
