#include "app/layers.h"
#include "app/program.h"

namespace orvane {

void Program::Shutdown() {
  Progress& progress = layers_->Ui.Progress;
  progress.CreateProgressDialog("Shutdown, please wait...");
  progress.StartHourglassCursor();
  Log("Entering shutdown...");
  LogFreeMemory();
  core_.State.ProgramRunning = false;

  Log("dlgAirspaceWarningDeInit");
  layers_->Dialogs.AirspaceWarnings.dlgAirspaceWarningDeInit();
  Log("AirspaceWarnListDeInit");
  layers_->Glide.AirspaceWarnings.AirspaceWarnListDeInit();
  layers_->Instruments.Logger.StopLoggerWithPrompt(AskPilot::No);

  // Into the key before the profiles are made from it, since they win at the next start.
  core_.Settings.SaveSoundSettings();
  core_.Profiles.StoreRegistry();
  Log("SaveSoundSettings");
  core_.Key.Flush();

  StopThreads();
  SaveAndClearTask();
  layers_->Geodata.CloseAll();
  layers_->Glide.Airspaces.CloseAirspaceData();

  Log("Stop COM devices");
  layers_->Instruments.Devices.CloseDevices();
  layers_->Glide.Persist.SaveCalculationsPersist(core_.Flight.CopyDerived());
  layers_->Instruments.Flarm.ClearFLARMDetails();

  CloseWindows();
  core_.Key.Flush();
  Log("Finished shutdown");
}

void Program::CloseWindows() {
  layers_->Ui.Progress.CloseProgressDialog();
  layers_->Ui.Progress.StopHourglassCursor();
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

void Program::SaveAndClearTask() {
  Glide& glide = layers_->Glide;
  Log("Save default task");
  glide.Task.SetTaskAbortMode(AbortRequest::Resume);
  // A run that ends during start-up has not loaded the file yet, and would replace the pilot's task by none.
  if (task_restored_) glide.Task.SaveTaskFile(core_.Folder.GetDataPath("Default.tsk"));

  Log("Clear task data");
  glide.Task.ClearTaskPoints();
  glide.WaypointFiles.FreeWaypointList();
}

void Program::StopThreads() {
  Log("CloseDrawingThread");
  drawing_thread_.reset();
  calculation_thread_.reset();
  vario_gauge_thread_.reset();
}

}  // namespace orvane
