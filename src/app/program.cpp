/*
 * Builds the program from its environment, runs it between start-up and shutdown, and steps its
 * workers on request. The main window's timer drives OnTimer, which holds the ticks back until the
 * start-up steps are through and finishes the start-up after the first frame. RunOnThisMachine
 * supplies the real screen, clock and sound, and turns a runtime error into an exit code.
 */
#include "app/program.h"

#include <fmt/core.h>

#include <cstdlib>
#include <stdexcept>

#include "app/layers.h"
#include "core/run_state.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "util/text.h"

namespace orvane {

// Members are made in the order of their declaration, so the command line is parsed before the
// desktop takes its size from it.
Program::Program(const Environment& environment)
    : command_line_(ParseCommandLine(environment.Arguments)),
      worker_mode_(environment.Workers),
      attach_ports_(environment.AttachPorts),
      core_(environment.Edition, environment.SettingsPath, environment.DataPath, environment.Clock, environment.Sound,
            environment.Files),
      instance_lock_(environment.SettingsPath + ".lock"),
      desktop_(environment.Screen, environment.Clock, command_line_.ClientSize) {}

// Defined here, where Layers is complete, as unique_ptr needs to delete it.
Program::~Program() = default;

void Program::ProgramMain() {
  if (!InitApplicationInstance()) return;
  Startup();
  desktop_.Run();
  Shutdown();
}

bool Program::StepWorkers() {
  bool worked = false;
  for (const Job job : {Job::Calculation, Job::Reach, Job::Drawing, Job::VarioGauge}) {
    if (StepWorker(job)) worked = true;
  }
  // There are no layers before CreateWindows or after CloseWindows.
  if (worker_mode_ == Worker::Mode::Stepped && layers_ && layers_->Geodata.Terrain.ScanStep()) worked = true;
  return worked;
}

bool Program::StepWorker(Job job) {
  auto& worker = job == Job::Calculation ? calculation_thread_
                 : job == Job::Reach     ? reach_thread_
                 : job == Job::Drawing   ? drawing_thread_
                                         : vario_gauge_thread_;
  // The worker is empty until the start-up makes it and again after StopThreads, which counts as
  // nothing to do.
  return worker && worker->StepIfWoken();
}

void Program::OnTimer() {
  if (instance_lock_.TakeRaiseRequest()) desktop_.Raise();
  if (core_.State.ProgramStarted == StartupState::Starting) return;
  // True only on a later call than the one that queued the start-up event; until then SaveTask
  // leaves the stored task alone.
  if (startup_finished_) task_restored_ = true;
  timer_->Tick();
  // FinishStartup moves the state on first, so ticks under its questions do not start it again.
  if (core_.State.ProgramStarted == StartupState::FirstFrameDrawn) FinishStartup();
}

void Program::LogFreeMemory() {
  const auto storage_kb = GetFreeDiskSpaceKb(core_.Folder.GetDataPath());
  Log(fmt::format("Free ram {}", GetFreeMemory() / 1024));
  Log(fmt::format("Free storage {}", storage_kb ? std::to_string(*storage_kb) : "unknown"));
}

int RunOnThisMachine(Edition edition, int argc, char** argv) {
  const CommandLine command_line = ParseCommandLine({argv + 1, argv + argc});
  const std::string_view program_name = argc > 0 ? GetFileNamePart(argv[0]) : "Orvane";
  if (command_line.HelpWanted) {
    fmt::print("{}", CommandLineHelp(program_name));
    return EXIT_SUCCESS;
  }
  if (command_line.VersionWanted) {
    fmt::print("{} {}\n", program_name, VersionNumber());
    return EXIT_SUCCESS;
  }
  for (const std::string& option : command_line.UnknownOptions) {
    fmt::print(stderr, "Orvane: \"{}\" is not an option, so it is ignored\n", option);
  }
  try {
    SystemClock clock;
    const auto screen = MakeSystemScreen();
    const auto sound = MakeSystemSound();
    // The temporary is destroyed at the end of this statement, before the screen, clock and sound
    // it refers to.
    Program({edition,
             {argv + 1, argv + argc},
             SettingsKey::DefaultPath(),
             DataFolder::DefaultPath(),
             *screen,
             clock,
             *sound})
        .ProgramMain();
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "Orvane: {}\n", error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace orvane
