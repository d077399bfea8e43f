#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/layers.h"
#include "app/program.h"
#include "support/recording_sound.h"
#include "support/scripted_instrument.h"
#include "support/task_state.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"

namespace orvane {

/// What a `TestProgram` stands on, so it has to be made first.
struct TestHome {
  TempFolder Home;
  ManualClock Time;
  RecordingSound Speaker;
  /// What the flight program finds on its two ports.
  ScriptedInstrument UnitA;
  ScriptedInstrument UnitB;
};

/// A whole program on an off-screen display, in a temporary home, on a clock that the test advances. Its worker
/// threads are stepped whenever the main thread is idle, so after each call all that follows from it has happened.
///
///     TestProgram program;
///     program.WriteProfile("Altitude=1");
///     program.Start();
///     program.Press('1');
///     EXPECT_EQ(program->Core.Flight.CopySensor().GroundSpeed, 0);
class TestProgram : public TestHome {
 public:
  explicit TestProgram(Edition edition = Edition::Simulator, std::vector<std::string> arguments = {},
                       Worker::Mode workers = Worker::Mode::Stepped);
  ~TestProgram();

  /// Writes a file into the data folder and returns its path.
  std::string WriteData(std::string_view name, std::string_view bytes) const;
  std::string ReadData(std::string_view name) const;
  std::string DataPath(std::string_view name = {}) const;
  /// Adds "Name=value" lines to the default profile.
  void WriteProfile(std::string_view lines) const;

  /// Before the start: opens the ports that the settings name, in place of the two stand-ins.
  void UseRealPorts() { real_ports_ = true; }
  /// Before the start: what the files that outlast the program are written through.
  void UseFiles(FileLayer& files) { files_ = &files; }

  /// Runs the start-up as far as it goes by itself: to its first dialog.
  void Launch();
  /// Runs the whole start-up, and accepts the profile that the start-up dialog offers.
  void Start();
  /// Shuts down in order, as SIGTERM does.
  void Stop();
  /// In the same home.
  void Restart();
  bool HasEnded() const { return ended_; }

  /// The layers, while the program runs.
  Layers* operator->() { return &program_->GetLayers(); }
  Layers& operator*() { return program_->GetLayers(); }
  /// The pilot's hands and eyes.
  UiDriver& User() { return *user_; }

  /// These two wait for the key debounce first.
  void Press(KeyCode key);
  void Tap(Point point);
  void Advance(int milliseconds) { user_->Advance(milliseconds); }
  /// Runs the function on the main thread. It may open a dialog.
  void Run(std::function<void()> function) { user_->Run(std::move(function)); }
  Bitmap Screenshot() { return user_->Screenshot(); }

  /// Makes this the sensor record, as a new fix would.
  void FeedFix(const SensorData& fix);
  /// Hands bytes to a port, as its receive thread would.
  void ReceiveSerial(std::string_view bytes, int port = 0);
  /// Does what a port's receive thread and the calculation thread do for those bytes, on the calling thread, and
  /// not on the main one: so it waits for any lock that the main thread holds, as those threads would.
  void ReceiveAndCalculateOffTheMainThread(std::string_view bytes, int port = 0);
  /// Runs one calculation cycle, as for a fix that came in, and no other worker.
  void CalculateOnly();

  std::vector<std::string> StartupLogLines() const;

 private:
  void AwaitDebounce();

  const Edition edition_;
  const std::vector<std::string> arguments_;
  const Worker::Mode workers_;
  std::optional<UiDriver> user_;
  std::optional<Program> program_;
  bool real_ports_ = false;
  FileLayer* files_ = &PlainFiles();
  bool ended_ = false;
};

}  // namespace orvane
