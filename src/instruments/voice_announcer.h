#pragma once

#include <optional>
#include <string>

#include "core/shared.h"

namespace orvane {

class AirspaceWarningList;
class Devices;
class Sound;
class Task;
class Units;
enum class AirspaceWarningEvent;
struct DerivedData;
struct RunState;
struct Settings;

/// Has the Vega speak of the climb, the task and the final glide, and beeps for a new airspace warning.
class VoiceAnnouncer {
 public:
  VoiceAnnouncer(const Settings& settings, const Units& units, const RunState& run, const Task& task,
                 AirspaceWarningList& warnings, Devices& devices, Sound& sound);
  ~VoiceAnnouncer();

  /// For each fix, on the calculation thread. Sends the most urgent message unless it is the one sent last.
  void UpdateVoiceAnnouncer(const DerivedData& derived);

 private:
  std::string ChooseMessage(const DerivedData& derived);
  void OnAirspaceWarning(AirspaceWarningEvent event);

  const Settings& settings_;
  const Units& units_;
  const RunState& run_;
  const Task& task_;
  AirspaceWarningList& warnings_;
  Devices& devices_;
  Sound& sound_;

  std::optional<int> announced_task_point_;
  std::string last_message_;
  Shared<bool> beep_armed_;
  const int listener_;
};

}  // namespace orvane
