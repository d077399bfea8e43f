#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/off_screen.h"
#include "platform/sound.h"
#include "support/manual_clock.h"
#include "support/temp_folder.h"

namespace orvane {

/// Counts durations by the microsecond, so that it does not grow with a long run and add to the memory measured.
class Durations {
 public:
  using Stopwatch = std::chrono::steady_clock;

  void AddSince(Stopwatch::time_point start) { Add(Stopwatch::now() - start); }
  void Add(std::chrono::nanoseconds duration);
  int Count() const { return total_; }
  /// The microseconds that this share of them did not exceed.
  double Percentile(double share) const;

 private:
  std::map<std::int64_t, int> counts_;
  int total_ = 0;
};

/// The processor time that the calling thread has used, which other programs on the machine do not add to.
std::chrono::nanoseconds ThreadTime();

double PeakResidentMegabytes();

/// The simulator off screen, on a copy of a data folder, with its profile, on a clock of its own. Whenever the main
/// thread would wait, it answers OK or Yes to a question and closes any other dialog; otherwise it steps the workers
/// until the program runs, and then hands the wait to `StepRunning`.
class BenchProgram : protected OffScreen {
 public:
  BenchProgram(const std::filesystem::path& data_folder, std::vector<std::string> arguments = {});

  /// Until the program ends.
  void Run() { program_.ProgramMain(); }

 protected:
  /// Once the start-up has loaded everything. False when there was nothing to do, so that the clock goes on.
  virtual bool StepRunning() = 0;
  /// Just before the first StepRunning.
  virtual void OnRunning() {}

  Program& GetProgram() { return program_; }
  ManualClock& GetClock() { return clock_; }
  /// The questions asked during the start-up.
  int Questions() const { return questions_; }
  void EndProgram() { Send({ScreenEvent::Kind::Termination}); }

 private:
  class Silence final : public Sound {
    bool PlaySoundResource(const std::string&) override { return true; }
    void PlayWarningBeep() override {}
  };

  void Wait(std::optional<int> timeout_ms) override;
  bool AnswerDialog();
  bool StepStartup();

  TempFolder home_;
  ManualClock clock_;
  Silence silence_;
  Program program_;
  bool running_ = false;
  int questions_ = 0;
};

}  // namespace orvane
