#include "instruments/replay/flight_replay.h"

#include <utility>

#include "core/flight_data.h"
#include "core/prompts.h"
#include "core/run_state.h"
#include "glide/flight/flight_statistics.h"
#include "instruments/instrument_services.h"
#include "instruments/logger/flight_log.h"
#include "platform/clock.h"

namespace orvane {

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
  services_.Run.IsReplayRunning = true;
  log_.ClearPreStartBuffer();
  statistics_.ResetFlightStatistics();
  StepReplay();
}

void FlightReplay::StopReplay() {
  const auto flight = services_.Flight.Lock();
  if (!services_.Run.IsReplayRunning.Exchange(false)) return;
  flight.Sensor.GroundSpeed = 0;
  log_.ClearPreStartBuffer();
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

  replay_clock_ += static_cast<double>(seconds) * ReplayTimeScale;
  if (!track_->AdvanceTo(replay_clock_)) return false;
  if (const auto motion = track_->MotionAt(replay_clock_)) {
    Publish(*motion);
  } else {
    // The time on the ground passes at one record a step.
    replay_clock_ = track_->SegmentEnd();
  }
  return true;
}

std::int64_t FlightReplay::TakeElapsedSeconds() {
  const std::int64_t seconds = (services_.Time.Milliseconds() - counted_ms_) / 1000;
  counted_ms_ += seconds * 1000;
  return seconds;
}

void FlightReplay::Publish(const ReplayMotion& motion) {
  const auto flight = services_.Flight.Lock();
  // The GPS may have taken over since the step began.
  if (!services_.Run.IsReplayRunning) return;
  if (!std::exchange(has_published_, true)) statistics_.ResetFlightStatistics();

  SensorData& sensor = flight.Sensor;
  sensor.FixTime = replay_clock_;
  sensor.FixPosition = motion.Position;
  sensor.GroundTrack = motion.Track;
  sensor.GroundSpeed = motion.Speed;
  sensor.GpsAltitude = motion.Altitude;
  if (sensor.HasBarometricAltitude()) sensor.BarometricAltitude = motion.Altitude;
}

}  // namespace orvane
