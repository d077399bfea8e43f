#include "instruments/replay/flight_replay.h"

#include <algorithm>
#include <utility>

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/run_state.h"
#include "glide/flight/flight_statistics.h"
#include "instruments/instrument_services.h"
#include "instruments/logger/flight_log.h"
#include "platform/clock.h"

namespace orvane {
namespace {

/// The longest step of the replay clock between two records handed to the calculations.
constexpr double kReplayStep = 1;
/// Ten minutes of flight at the fastest rate: beyond that the calculations have stalled, and the oldest go.
constexpr std::size_t kMostReplayedSeconds = 600;

}  // namespace

void FlightReplay::StartReplay() {
  StopReplay();
  track_.reset();
  if (auto reader = LineReader::Open(file_name_)) track_.emplace(std::move(*reader));
  if (!track_ || !track_->AdvanceTo(0)) {
    questions_.Tell("Could not open IGC file!", "Flight replay");
    return;
  }

  replay_clock_ = track_->SegmentStart();
  counted_ms_ = services_.Time.Milliseconds();
  has_published_ = false;
  ClearReplayedSeconds();
  last_replayed_time_ = -1;
  services_.Run.IsReplayRunning = true;
  log_.ClearPreStartBuffer();
  statistics_.ResetFlightStatistics();
  StepReplay();
}

void FlightReplay::StopReplay() {
  auto flight = services_.Flight.Lock();
  StopReplayLocked(flight);
}

void FlightReplay::StopReplayLocked(FlightData::Access& flight) {
  if (!services_.Run.IsReplayRunning.Exchange(false)) return;
  flight.Sensor().GroundSpeed = 0;
  log_.ClearPreStartBuffer();
  ClearReplayedSeconds();
}

void FlightReplay::StepReplay() {
  if (!services_.Run.IsReplayRunning) {
    // Not in StopReplay, which another thread may call in the middle of a step.
    track_.reset();
    return;
  }
  if (!AdvanceReplay()) StopReplay();
  // Last, because a note may open a dialog under which further steps run.
  for (const ReplayNote& note : track_->TakeNotes()) OnNote(note);
}

bool FlightReplay::AdvanceReplay() {
  const std::int64_t seconds = TakeElapsedSeconds();
  if (ReplayTimeScale <= 0) return true;

  // Second by second, because the wind and the climbs are measured from fixes a second apart.
  const double target = replay_clock_ + static_cast<double>(seconds) * ReplayTimeScale;
  do {
    replay_clock_ = std::min(replay_clock_ + kReplayStep, target);
    if (!track_->AdvanceTo(replay_clock_)) return false;
    const auto motion = track_->MotionAt(replay_clock_);
    if (!motion) {
      // The time on the ground passes at one record a step.
      replay_clock_ = track_->SegmentEnd();
      return true;
    }
    Publish(*motion);
  } while (replay_clock_ < target);
  return true;
}

std::int64_t FlightReplay::TakeElapsedSeconds() {
  const std::int64_t seconds = (services_.Time.Milliseconds() - counted_ms_) / 1000;
  counted_ms_ += seconds * 1000;
  return seconds;
}

std::vector<SensorData> FlightReplay::TakeReplayedSeconds() {
  const ScopedLock lock(seconds_mutex_);
  return std::exchange(replayed_seconds_, {});
}

bool FlightReplay::HasReplayedSeconds() const {
  const ScopedLock lock(seconds_mutex_);
  return !replayed_seconds_.empty();
}

void FlightReplay::ClearReplayedSeconds() {
  const ScopedLock lock(seconds_mutex_);
  replayed_seconds_.clear();
}

void FlightReplay::Publish(const ReplayMotion& motion) {
  SensorData replayed;
  {
    auto flight = services_.Flight.Lock();
    // The GPS may have taken over since the step began.
    if (!services_.Run.IsReplayRunning) return;
    if (!std::exchange(has_published_, true)) statistics_.ResetFlightStatistics();

    SensorData& sensor = flight.Sensor();
    sensor.FixTime = replay_clock_;
    sensor.FixPosition = motion.Position;
    sensor.GroundTrack = motion.Track;
    sensor.GroundSpeed = motion.Speed;
    sensor.GpsAltitude = motion.Altitude;
    if (sensor.HasBarometricAltitude()) sensor.BarometricAltitude = motion.Altitude;
    replayed = sensor;
  }

  const ScopedLock lock(seconds_mutex_);
  // A step at the same time again adds no second.
  if (replayed.FixTime <= last_replayed_time_) {
    if (!replayed_seconds_.empty()) replayed_seconds_.back() = replayed;
    return;
  }
  last_replayed_time_ = replayed.FixTime;
  if (replayed_seconds_.size() == kMostReplayedSeconds) replayed_seconds_.erase(replayed_seconds_.begin());
  replayed_seconds_.push_back(replayed);
}

}  // namespace orvane
