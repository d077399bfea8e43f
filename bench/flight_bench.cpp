// flight_bench DATA_FOLDER FLIGHT.igc [abort]
//
// Runs the whole program off screen on a copy of a data folder, replays the flight on a virtual clock, and prints what
// the program made of it and how long that took: a fix on the calculation thread, and the reach thread's work for it.
// With "abort" the task is aborted before the flight, so that every fix looks for the landing places within reach.

#include <fmt/core.h>

#include <cstdlib>
#include <string_view>

#include "app/layers.h"
#include "bench_program.h"

namespace orvane {
namespace {

constexpr int kFixesPerFrame = 60;

/// Replays the flight one fix for each second of the clock, and draws a full frame every kFixesPerFrame fixes.
class FlightBench final : public BenchProgram {
 public:
  FlightBench(const std::filesystem::path& data_folder, std::string flight, bool abort)
      : BenchProgram(data_folder), flight_(std::move(flight)), abort_(abort) {}

  void Report() const {
    if (fixes_.Count() == 0) throw std::runtime_error(flight_ + " holds no flight");

    fmt::print("fixes {}\ntakeoffs {}\nclimbs {}\n", fixes_.Count(), takeoffs_, climbs_);
    fmt::print("circling_percent {:.1f}\nmax_height_gain_m {:.0f}\n", percent_circling_, max_height_gain_);
    fmt::print("waypoints {}\nairspaces {}\nquestions {}\n", waypoints_, airspaces_, Questions());
    fmt::print("fix_us_p99 {:.0f}\n", fixes_.Percentile(0.99));
    fmt::print("fix_cpu_us_p99 {:.0f}\n", fix_processor_.Percentile(0.99));
    if (reaches_.Count() > 0) {
      fmt::print("reach_us_p50 {:.0f}\nreach_us_p99 {:.0f}\n", reaches_.Percentile(0.5), reaches_.Percentile(0.99));
    }
    fmt::print("frame_ms_median {:.2f}\n", frames_.Percentile(0.5) / 1000);
    fmt::print("peak_rss_mb {:.1f}\n", PeakResidentMegabytes());
  }

 private:
  using Job = Program::Job;

  void OnRunning() override {
    Layers& layers = GetProgram().GetLayers();
    waypoints_ = layers.Glide.Waypoints.WaypointCount();
    airspaces_ = layers.Glide.Airspaces.Snapshot()->size();
    last_fix_time_ = layers.Core.Flight.CopySensor().FixTime;
    if (abort_) layers.Glide.Task.SetTaskAbortMode(AbortRequest::Abort);
    layers.Instruments.Replay.SetReplayFileName(flight_);
    layers.Instruments.Replay.StartReplay();
  }

  bool StepRunning() override {
    Program& program = GetProgram();
    Core& core = program.GetCore();
    if (!core.State.IsReplayRunning) {
      EndProgram();
      return true;
    }

    const double fix_time = core.Flight.CopySensor().FixTime;
    const auto start = Durations::Stopwatch::now();
    const auto used = ThreadTime();
    if (!program.StepWorker(Job::Calculation)) return program.StepWorker(Job::VarioGauge);
    // The simulator wakes the calculations every second, also while the replay skips the time on the ground.
    if (std::exchange(last_fix_time_, fix_time) == fix_time) return true;
    fixes_.AddSince(start);
    fix_processor_.Add(ThreadTime() - used);
    // The reach thread's work for the fix, which the calculation thread does not wait for.
    const auto reach_start = Durations::Stopwatch::now();
    if (program.StepWorker(Job::Reach)) reaches_.AddSince(reach_start);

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
    GetProgram().GetLayers().Display.Map.View.RefreshMap();
    const auto start = Durations::Stopwatch::now();
    GetProgram().StepWorker(Job::Drawing);
    frames_.AddSince(start);
  }

  const std::string flight_;
  const bool abort_;

  double last_fix_time_ = 0;
  bool flying_ = false;
  bool circling_ = false;

  Durations fixes_;
  /// The same in processor time, which the other programs on the machine add less to.
  Durations fix_processor_;
  Durations reaches_;
  Durations frames_;
  int takeoffs_ = 0;
  int climbs_ = 0;
  double percent_circling_ = 0;
  double max_height_gain_ = 0;
  int waypoints_ = 0;
  std::size_t airspaces_ = 0;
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
    orvane::FlightBench bench(argv[1], argv[2], abort);
    bench.Run();
    bench.Report();
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "flight_bench: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
