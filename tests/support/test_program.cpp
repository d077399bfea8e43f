/*
 * Runs a whole program in a temporary home and lets the test drive it. Launch makes the user
 * driver, then the program on its screen, and runs ProgramMain on the driver's main thread; Start
 * goes on past the start-up dialog, and Stop takes both down again. The home belongs to the test
 * object, so its files outlast a Restart. Calls that use the driver or the program are valid only
 * between Launch and Stop.
 */
#include "support/test_program.h"

#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "platform/serial_device.h"
#include "support/dialog_driver.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kDataFolder = "OrvaneData";
constexpr std::string_view kProfile = "orvane-registry.prf";

}  // namespace

TestProgram::TestProgram(Edition edition, std::vector<std::string> arguments, Worker::Mode workers)
    : edition_(edition), arguments_(std::move(arguments)), workers_(workers) {}

TestProgram::~TestProgram() { Stop(); }

std::string TestProgram::WriteData(std::string_view name, std::string_view bytes) const {
  return Home.Write(JoinPath(kDataFolder, name), bytes);
}

std::string TestProgram::ReadData(std::string_view name) const { return Home.Read(JoinPath(kDataFolder, name)); }

std::string TestProgram::DataPath(std::string_view name) const {
  return Home.Path(name.empty() ? std::string(kDataFolder) : JoinPath(kDataFolder, name));
}

void TestProgram::WriteProfile(std::string_view lines) const {
  // The old contents are written back in front of the new lines, so repeated calls add up.
  WriteData(kProfile, ReadData(kProfile).append(lines).append("\n"));
}

void TestProgram::Launch() {
  ended_ = false;
  user_.emplace(Time);
  const auto attach_ports = [this](CommPorts& ports) {
    if (real_ports_) return;
    ports[0].Attach(UnitA.InMemory(Time));
    ports[1].Attach(UnitB.InMemory(Time));
  };
  program_.emplace(Environment{edition_, arguments_, Home.Path("config/settings"), DataPath(), user_->GetScreen(), Time,
                               Speaker, workers_, attach_ports, *files_});
  // Steps the workers whenever the main thread is about to wait, until none has anything to do. In
  // the other mode no hook is set.
  if (workers_ == Worker::Mode::Stepped) user_->SetIdleHook([this] { return program_->StepWorkers(); });
  // Returns as soon as a loop inside ProgramMain waits, so ended_ normally stays false until that
  // loop is terminated.
  user_->Run([this] {
    program_->ProgramMain();
    ended_ = true;
  });
}

void TestProgram::Start() {
  Launch();
  DialogDriver dialog(*user_, program_->GetLayers().Desktop);
  if (dialog.IsOpen() && dialog.Form().GetName() == "frmStartup") dialog.Tap("cmdClose");

  const RunState& state = program_->GetCore().State;
  // Some other dialog is open, and the loop below would not wait for it.
  if (state.ProgramStarted == StartupState::Starting) throw std::runtime_error("The start-up waits for an answer");
  while (state.ProgramStarted == StartupState::MessageLoopEntered) {
    // Gives other threads a chance to finish the start-up before the main thread serves what they
    // have posted.
    std::this_thread::yield();
    user_->Settle();
  }
  Advance(500);
}

void TestProgram::Stop() {
  // Makes a second call harmless, as when the destructor follows an explicit Stop.
  if (!user_) return;
  user_->Terminate();
  // The hook calls into program_, so it goes before the program does. The program in turn goes
  // before the driver whose screen it uses.
  user_->SetIdleHook({});
  program_.reset();
  user_.reset();
}

void TestProgram::Restart() {
  Stop();
  Start();
}

// One millisecond past the timeout: a setting of 250 advances the clock by 251.
void TestProgram::AwaitDebounce() { Advance(program_->GetCore().Settings.DebounceTimeout + 1); }

void TestProgram::Press(KeyCode key) {
  AwaitDebounce();
  user_->Press(key);
}

void TestProgram::Tap(Point point) {
  AwaitDebounce();
  user_->Tap(point);
}

void TestProgram::FeedFix(const SensorData& fix) {
  Core& core = program_->GetCore();
  Run([&] {
    {
      // The inner block releases the lock before the trigger announces the fix.
      auto flight = core.Flight.Lock();
      flight.Sensor() = fix;
    }
    core.State.GpsDataReceived = true;
    core.Triggers.NewFixAvailable.Raise();
  });
}

void TestProgram::ReceiveSerial(std::string_view bytes, int port) {
  Run([&] { program_->GetLayers().Instruments.Ports[port].Receive(bytes); });
}

void TestProgram::ReceiveAndCalculateOffTheMainThread(std::string_view bytes, int port) {
  // Neither call here settles the driver, so the main thread reacts only at the next call that
  // gives it the turn.
  program_->GetLayers().Instruments.Ports[port].Receive(bytes);
  program_->StepWorker(Program::Job::Calculation);
}

void TestProgram::CalculateOnly() {
  program_->GetCore().Triggers.NewFixAvailable.Raise();
  program_->StepWorker(Program::Job::Calculation);
}

std::vector<std::string> TestProgram::StartupLogLines() const {
  const std::string log = ReadData(StartupLog::kFileName);
  const auto lines = TokenizeString(log, "\r\n");
  // Builds strings of its own, as the log text ends with this function.
  return {lines.begin(), lines.end()};
}

}  // namespace orvane
