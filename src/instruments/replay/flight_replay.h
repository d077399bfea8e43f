#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/flight_data.h"
#include "core/sensor_data.h"
#include "instruments/replay/replay_track.h"
#include "platform/lock_order.h"

namespace orvane {

class FlightLog;
class FlightStatistics;
class Questions;
struct InstrumentServices;

/// Plays an IGC file into `SensorData`, as a GPS would, in step with the program's clock. `RunState::IsReplayRunning`
/// says whether it does. For the main thread under no lock, except where a function says otherwise.
class FlightReplay {
 public:
  FlightReplay(const InstrumentServices& services, FlightLog& log, FlightStatistics& statistics, Questions& questions)
      : services_(services), log_(log), statistics_(statistics), questions_(questions) {}

  /// Seconds of flight for each second on the clock; 0 pauses.
  double ReplayTimeScale = 1;
  /// Gets every note that the replay reaches, at the end of its step. The file is a stranger's, so this must check it.
  std::function<void(const ReplayNote&)> OnNote = [](const ReplayNote&) {};

  void SetReplayFileName(std::string_view path) { file_name_ = path; }
  const std::string& GetReplayFileName() const { return file_name_; }

  /// From the beginning of the file. Tells the pilot when that holds no flight.
  void StartReplay();
  /// Any thread, without the flight-data lock.
  void StopReplay();
  /// The same under the flight-data lock.
  void StopReplayLocked(FlightData::Access& flight);
  /// For each tick of the timer.
  void StepReplay();

  /// The records of every second that the replay has passed since the last call, oldest first, the last one as the
  /// shared record holds it. However fast the replay, the calculations thus see the flight as at 1 x. Any thread,
  /// under any lock.
  std::vector<SensorData> TakeReplayedSeconds();
  bool HasReplayedSeconds() const;

 private:
  bool AdvanceReplay();
  std::int64_t TakeElapsedSeconds();
  void Publish(const ReplayMotion& motion);
  void ClearReplayedSeconds() EXCLUDES(seconds_mutex_);

  const InstrumentServices& services_;
  FlightLog& log_;
  FlightStatistics& statistics_;
  Questions& questions_;
  std::string file_name_;

  std::optional<ReplayTrack> track_;
  /// In the file's time.
  double replay_clock_ = 0;
  /// The time on the program's clock up to which the replay has been advanced.
  std::int64_t counted_ms_ = 0;
  bool has_published_ = false;
  double last_replayed_time_ = -1;

  mutable PrivateMutex seconds_mutex_{"replayed seconds"};
  std::vector<SensorData> replayed_seconds_ GUARDED_BY(seconds_mutex_);
};

}  // namespace orvane
