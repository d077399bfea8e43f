#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/main_timer.h"
#include "app/main_window.h"
#include "app/worker.h"
#include "core/core.h"
#include "core/prompts.h"
#include "platform/desktop.h"
#include "platform/instance_lock.h"

namespace orvane {

class CommPorts;
struct Layers;

/// All that a program takes from the world around it, so that a test can give it another.
struct Environment {
  orvane::Edition Edition;
  std::vector<std::string> Arguments;
  std::string SettingsPath;
  std::string DataPath;
  orvane::Screen& Screen;
  orvane::Clock& Clock;
  orvane::Sound& Sound;
  Worker::Mode Workers = Worker::Mode::OwnThread;
  /// May put devices of its own behind the ports, in place of those that the settings name.
  std::function<void(CommPorts&)> AttachPorts;
  /// What the files that outlast the program are written through.
  orvane::FileLayer& Files = PlainFiles();
};

/// Owns everything, and brings it up and down in order.
class Program {
 public:
  explicit Program(const Environment& environment);
  ~Program();

  /// Starts up, runs until the pilot or a signal ends the program, and shuts down. Returns at once when another
  /// instance is running. Throws std::runtime_error when there is no display.
  void ProgramMain();

  /// With stepped workers: gives each one that has been woken a step, and the terrain a step of its scan if it has
  /// one. False when none had anything to do.
  bool StepWorkers();
  enum class Job { Calculation, Reach, Drawing, VarioGauge };
  /// The same for one of them.
  bool StepWorker(Job job);

  Core& GetCore() { return core_; }
  /// From the creation of the main window to the end of the shutdown.
  Layers& GetLayers() { return *layers_; }

 private:
  // startup.cpp
  struct Step {
    std::string_view Line;
    void (Program::*Run)();
  };
  static const Step kStartupSteps[];
  void RunSteps(std::span<const Step> steps);

  bool InitApplicationInstance();
  void CreateWindows();
  void Startup();
  void RecoverFlightLog();
  void InitCalculations();
  void OpenGeoid();
  void LoadProfileAndSettings();
  void StartVarioGauge();
  void ResetSensorData();
  void LoadWindAndPolar();
  void ScanWeather();
  void OpenFlarmDetails();
  void StartDevices();
  void ApplyBallast();
  void StartDrawingThread();
  void ShowInfoBoxes();
  void StartCalculationThreads();
  void InitAirspaceWarnings();
  void InitAirspaceWarningDialog();
  void EnterMessageLoop();
  void FinishStartup();
  void LoadWholeSite();

  // shutdown.cpp
  static const Step kShutdownSteps[];
  void Shutdown();
  void BeginShutdown();
  void DeInitAirspaceWarningDialog();
  void DeInitAirspaceWarnings();
  void StopLogger();
  void SaveSoundSettings();
  void StoreRegistry();
  void StopThreads();
  void SaveTask();
  void ClearTask();
  void CloseSite();
  void StopDevices();
  void CloseWindows();
  void FinishShutdown();

  void OnTimer();
  void Log(std::string_view line) { core_.Log.WriteStartupLog(line); }
  void LogFreeMemory();

  const CommandLine command_line_;
  const Worker::Mode worker_mode_;
  const std::function<void(CommPorts&)> attach_ports_;
  Core core_;
  InstanceLock instance_lock_;
  Desktop desktop_;
  std::unique_ptr<Layers> layers_;
  std::optional<MainTimer> timer_;
  std::optional<MainWindow> main_window_;
  std::optional<Worker> drawing_thread_;
  std::optional<Worker> calculation_thread_;
  std::optional<Worker> reach_thread_;
  std::optional<Worker> vario_gauge_thread_;
  /// What the start-up had to tell the pilot before the ports were open.
  HeldNotices held_notices_;
  /// The start-up event has been queued, and the site loaded.
  bool startup_finished_ = false;
  /// The start-up event has run, which brings back the last run's task.
  bool task_restored_ = false;
};

/// Runs the program on the real screen, clock and folders, and returns the exit code of the process.
int RunOnThisMachine(Edition edition, int argc, char** argv);

}  // namespace orvane
