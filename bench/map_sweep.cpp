// map_sweep DATA_FOLDER FLIGHT.igc [portrait] [track-up] [PICTURE_FOLDER]
//
// Runs the whole program off screen on a copy of a data folder, at 640 x 480 (480 x 640 with "portrait"), replays the
// first hour of the flight, and then draws full frames of the map at every scale the pilot can choose, from the
// closest to the widest, while the flight goes on: one fix of it before each frame, as in flight, where the map is
// drawn a little more often than the fixes come. The zoom for circling is turned off, so that each scale stays as it
// was chosen; with "track-up" the map turns with the track, whatever the folder's profile says. Prints for each scale
// the distance across the longer side of the map and the median and slowest of its frames, elapsed, and their median
// and slowest in processor time. With a picture folder, the last frame of each scale is saved there too, as map-NN.png.

#include <fmt/core.h>

#include <cstdlib>
#include <string_view>

#include "app/layers.h"
#include "bench_program.h"

namespace orvane {
namespace {

constexpr int kFixesBefore = 3600;
/// The first frame of a scale reads the topology for it, as a zoom does; the median leaves it out.
constexpr int kFramesPerScale = 15;

class MapSweep final : public BenchProgram {
 public:
  struct Choices {
    bool Portrait = false;
    bool TrackUp = false;
    std::string PictureFolder;
  };

  MapSweep(const std::filesystem::path& data_folder, std::string flight, const Choices& choices)
      : BenchProgram(data_folder,
                     choices.Portrait ? std::vector<std::string>{"-portrait"} : std::vector<std::string>{}),
        flight_(std::move(flight)),
        track_up_(choices.TrackUp),
        picture_folder_(choices.PictureFolder) {}

  /// The slowest median of any scale, in milliseconds: elapsed; processor time.
  double SlowestMedian() const { return slowest_median_ms_; }
  double SlowestProcessorMedian() const { return slowest_processor_ms_; }

 private:
  void OnRunning() override {
    if (track_up_) GetProgram().GetLayers().Core.Settings.DisplayUp = MapOrientation::TrackUp;
    FlightReplay& replay = GetProgram().GetLayers().Instruments.Replay;
    replay.SetReplayFileName(flight_);
    replay.StartReplay();
  }

  bool StepRunning() override { return fixes_ < next_frame_fix_ ? StepFlight() : StepSweep(); }

  bool StepFlight() {
    Program& program = GetProgram();
    Layers& layers = program.GetLayers();
    if (!layers.Core.State.IsReplayRunning) throw std::runtime_error(flight_ + " is too short for the sweep");
    const double fix_time = layers.Core.Flight.CopySensor().FixTime;
    if (!program.StepWorker(Program::Job::Calculation)) return program.StepWorker(Program::Job::VarioGauge);
    program.StepWorker(Program::Job::Reach);
    if (std::exchange(last_fix_time_, fix_time) != fix_time && ++fixes_ == kFixesBefore) {
      layers.Core.Settings.CircleZoom = false;
      layers.Display.Map.View.SetMapScale(0);
    }
    return true;
  }

  bool StepSweep() {
    MapView& view = GetProgram().GetLayers().Display.Map.View;
    if (!pending_picture_.empty()) {
      Look().Picture.SavePng(std::exchange(pending_picture_, {}));
      return true;
    }
    if (done_) {
      EndProgram();
      return true;
    }

    if (frame_ == 0) scale_before_ = view.MapScale();
    view.RefreshMap();
    const auto start = Durations::Stopwatch::now();
    const auto used = ThreadTime();
    GetProgram().StepWorker(Program::Job::Drawing);
    processor_.Add(ThreadTime() - used);
    frames_.AddSince(start);
    next_frame_fix_ = fixes_ + 1;
    if (++frame_ < kFramesPerScale) return true;

    frame_ = 0;
    if (scales_ > 0 && view.MapScale() == scale_before_) {
      done_ = true;
      return true;
    }
    const Durations frames = std::exchange(frames_, {}), processor = std::exchange(processor_, {});
    const double median_ms = frames.Percentile(0.5) / 1000;
    slowest_median_ms_ = std::max(slowest_median_ms_, median_ms);
    slowest_processor_ms_ = std::max(slowest_processor_ms_, processor.Percentile(0.5) / 1000);
    fmt::print(
        "scale {:8.4f}  across_km {:7.1f}  median_ms {:6.2f}  slowest_ms {:6.2f}  processor_ms {:6.2f}  "
        "slowest_processor_ms {:6.2f}\n",
        view.MapScale(), view.MapScreenExtent() / 1000, median_ms, frames.Percentile(1) / 1000,
        processor.Percentile(0.5) / 1000, processor.Percentile(1) / 1000);
    if (!picture_folder_.empty()) pending_picture_ = fmt::format("{}/map-{:02}.png", picture_folder_, scales_);
    ++scales_;
    view.StepZoom(-1);
    return true;
  }

  const std::string flight_;
  const bool track_up_;
  const std::string picture_folder_;
  int fixes_ = 0;
  int next_frame_fix_ = kFixesBefore;
  double last_fix_time_ = 0;
  int frame_ = 0;
  double scale_before_ = 0;
  Durations frames_, processor_;
  std::string pending_picture_;
  int scales_ = 0;
  bool done_ = false;
  double slowest_median_ms_ = 0;
  double slowest_processor_ms_ = 0;
};

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  orvane::MapSweep::Choices choices;
  std::size_t next = 2;
  const auto take = [&](std::string_view word) {
    const bool given = next < arguments.size() && arguments[next] == word;
    next += given;
    return given;
  };
  choices.Portrait = take("portrait");
  choices.TrackUp = take("track-up");
  if (next < arguments.size()) choices.PictureFolder = arguments[next++];
  if (arguments.size() < 2 || next != arguments.size()) {
    fmt::print(stderr, "usage: map_sweep DATA_FOLDER FLIGHT.igc [portrait] [track-up] [PICTURE_FOLDER]\n");
    return EXIT_FAILURE;
  }
  try {
    orvane::MapSweep sweep(argv[1], argv[2], choices);
    sweep.Run();
    fmt::print("slowest_median_ms {:.2f}\nslowest_processor_ms {:.2f}\n", sweep.SlowestMedian(),
               sweep.SlowestProcessorMedian());
    return EXIT_SUCCESS;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "map_sweep: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
