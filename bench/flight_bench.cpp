// flight_bench DATA_FOLDER FLIGHT.igc [abort]
//
// Runs the whole program off screen on a copy of a data folder, replays the flight on a virtual clock, and prints what
// the program made of it and how long that took. With "abort" the task is aborted before the flight, so that every fix
// looks for the landing places within reach.

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "app/layers.h"
#include "app/program.h"
#include "platform/off_screen.h"
#include "support/manual_clock.h"
#include "support/temp_folder.h"
#include "ui/controls/wnd_form.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kFixesPerFrame = 60;

/// Counts durations by the microsecond, so that it does not grow with the flight and add to the memory measured.
class Durations {
 public:
  using Stopwatch = std::chrono::steady_clock;

  void AddSince(Stopwatch::time_point start) {
    ++counts_[std::chrono::round<std::chrono::microseconds>(Stopwatch::now() - start).count()];
    ++total_;
  }

  int Count() const { return total_; }

  /// The microseconds that this share of them did not exceed.
  double Percentile(double share) const {
    int seen = 0;
    for (const auto& [microseconds, count] : counts_) {
      if ((seen += count) >= share * total_) return static_cast<double>(microseconds);
    }
    return 0;
  }

 private:
  std::map<std::int64_t, int> counts_;
  int total_ = 0;
};

class Silence final : public Sound {
  bool PlaySoundResource(const std::string&) override { return true; }
  void PlayWarningBeep() override {}
};

/// The copy is writable even when the original is not.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directory(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path copy = to / entry.path().filename();
    if (entry.is_directory()) {
      CopyFolder(entry.path(), copy);
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), copy);
      fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmHWM:") status >> kilobytes;
  }
  return kilobytes / 1024;
}

WndButton* FindButton(WndControl& control, std::string_view caption) {
  for (const auto& client : control.Clients()) {
    auto* button = dynamic_cast<WndButton*>(client.get());
    if (button && button->GetCaption() == caption) return button;
    if (WndButton* inner = FindButton(*client, caption)) return inner;
  }
  return nullptr;
}

/// The program's screen. Whenever the main thread would wait for it, it plays the pilot, the other threads or the
/// clock.
class FlightBench final : private OffScreen {
 public:
  FlightBench(const fs::path& data_folder, std::string flight, bool abort)
      : flight_(std::move(flight)),
        abort_(abort),
        program_({Edition::Simulator,
                  {},
                  home_.Path("settings"),
                  home_.Path("OrvaneData"),
                  *this,
                  clock_,
                  silence_,
                  Worker::Mode::Stepped}) {
    CopyFolder(data_folder, home_.Path("OrvaneData"));
  }

  void Run() {
    program_.ProgramMain();
    if (fixes_.Count() == 0) throw std::runtime_error(flight_ + " holds no flight");

    fmt::print("fixes {}\ntakeoffs {}\nclimbs {}\n", fixes_.Count(), takeoffs_, climbs_);
    fmt::print("circling_percent {:.1f}\nmax_height_gain_m {:.0f}\n", percent_circling_, max_height_gain_);
    fmt::print("waypoints {}\nairspaces {}\nquestions {}\n", waypoints_, airspaces_, questions_);
    fmt::print("fix_us_p99 {:.0f}\n", fixes_.Percentile(0.99));
    fmt::print("frame_ms_median {:.2f}\n", frames_.Percentile(0.5) / 1000);
    fmt::print("peak_rss_mb {:.1f}\n", PeakResidentMegabytes());
  }

 private:
  using Job = Program::Job;

  void Wait(std::optional<int> timeout_ms) override {
    if (TakeWakeUp() || AnswerDialog()) return;
    if (replaying_ ? StepFlight() : StepStartup()) return;
    clock_.Advance(timeout_ms.value_or(1000));
  }

  /// Yes or OK. A dialog that offers neither, such as an airspace warning, is just closed.
  bool AnswerDialog() {
    Layers& layers = program_.GetLayers();
    auto* form = dynamic_cast<WndForm*>(layers.Desktop.ModalWindow());
    if (!form) return false;

    WndButton* agree = FindButton(*form, layers.Core.Translation.TranslateText("Yes"));
    if (!agree) agree = FindButton(*form, layers.Core.Translation.TranslateText("OK"));
    if (!replaying_ && (agree || form->GetName() == MessageBox::kFormName)) ++questions_;
    form->Close();
    if (agree) agree->Click();
    return true;
  }

  bool StepStartup() {
    if (program_.StepWorkers()) return true;
    Layers& layers = program_.GetLayers();
    if (!layers.Core.State.IsRunning()) return false;

    // The start-up's own events load the task.
    layers.Ui.Input.ProcessQueuedEvents();
    while (program_.StepWorkers()) {
    }
    waypoints_ = layers.Glide.Waypoints.WaypointCount();
    airspaces_ = layers.Glide.Airspaces.Snapshot()->size();

    replaying_ = true;
    last_fix_time_ = layers.Core.Flight.CopySensor().FixTime;
    if (abort_) layers.Glide.Task.SetTaskAbortMode(AbortRequest::Abort);
    layers.Instruments.Replay.SetReplayFileName(flight_);
    layers.Instruments.Replay.StartReplay();
    return true;
  }

  bool StepFlight() {
    Core& core = program_.GetCore();
    if (!core.State.IsReplayRunning) {
      Send({ScreenEvent::Kind::Termination});
      return true;
    }

    const double fix_time = core.Flight.CopySensor().FixTime;
    const auto start = Durations::Stopwatch::now();
    if (!program_.StepWorker(Job::Calculation)) return program_.StepWorker(Job::VarioGauge);
    // The simulator wakes the calculations every second, also while the replay skips the time on the ground.
    if (std::exchange(last_fix_time_, fix_time) == fix_time) return true;
    fixes_.AddSince(start);

    NoteResults(core.Flight.CopyDerived());
    if (fixes_.Count() % kFixesPerFrame == 0) DrawFullFrame();
    return true;
  }

  void NoteResults(const DerivedData& derived) {
    if (!std::exchange(flying_, derived.Flying) && flying_) ++takeoffs_;
    if (!std::exchange(circling_, derived.Circling) && circling_) ++climbs_;
    if (!flying_) return;
    percent_circling_ = derived.PercentCircling;
    max_height_gain_ = std::max(max_height_gain_, derived.MaxHeightGain);
  }

  void DrawFullFrame() {
    program_.GetLayers().Display.Map.View.RefreshMap();
    const auto start = Durations::Stopwatch::now();
    program_.StepWorker(Job::Drawing);
    frames_.AddSince(start);
  }

  const std::string flight_;
  const bool abort_;
  TempFolder home_;
  ManualClock clock_;
  Silence silence_;
  Program program_;

  bool replaying_ = false;
  double last_fix_time_ = 0;
  bool flying_ = false;
  bool circling_ = false;

  Durations fixes_;
  Durations frames_;
  int takeoffs_ = 0;
  int climbs_ = 0;
  double percent_circling_ = 0;
  double max_height_gain_ = 0;
  int waypoints_ = 0;
  std::size_t airspaces_ = 0;
  int questions_ = 0;
};

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  const bool abort = argc == 4 && std::string_view(argv[3]) == "abort";
  if (argc != 3 && !abort) {
    fmt::print(stderr, "usage: flight_bench DATA_FOLDER FLIGHT.igc [abort]\n");
    return EXIT_FAILURE;
  }
  try {
    orvane::FlightBench(argv[1], argv[2], abort).Run();
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "flight_bench: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
