#pragma once

#include <functional>

namespace orvane {

class Devices;
class FlightData;
class StatusMessages;
class Task;
class TemperatureTrace;
class Units;
class WindComputer;
struct FlightSettings;
struct InfoBoxHooks;
struct RunState;
struct Settings;

enum class InfoKey { Left = -2, Down = -1, Enter = 0, Up = 1, Right = 2 };

/// The changes that the pilot makes through a focused infobox or an input event. A key that an action has no use for
/// does nothing. Main thread only. They take the locks they need; some open a dialog, so hold none.
class InfoBoxKeyActions {
 public:
  InfoBoxKeyActions(Settings& settings, const Units& units, const RunState& state, FlightData& flight,
                    FlightSettings& conditions, StatusMessages& messages, Task& task, WindComputer& wind,
                    TemperatureTrace& temperature, Devices& devices, const InfoBoxHooks& hooks);

  /// Up and down step by 0.1 m/s. Enter toggles automatic MacCready, right switches it on and left off.
  void AdjustMacCready(InfoKey key);
  /// Up and down change the speed, right and left the direction. Enter makes it the wind in force, and saves it.
  void AdjustWind(InfoKey key);
  void StepWindDirection(InfoKey key);
  /// Up and right go on, right also from the finish to the start. Down and left go back. Enter shows the details.
  void StepActiveWaypoint(InfoKey key);
  void StepForecastTemperature(InfoKey key);
  void ToggleCalibration(InfoKey key);
  void ZeroAccelerometer(InfoKey key);
  void ReturnFocusToMap(InfoKey key);

  /// These three act only in the simulator. Right and left turn the glider in the first two.
  void AdjustSimulatedAltitude(InfoKey key);
  void AdjustSimulatedSpeed(InfoKey key);
  void AdjustSimulatedTrack(InfoKey key);

  /// Set by the infoboxes, which are made later.
  std::function<void()> FocusMapWindow = [] {};

 private:
  Settings& settings_;
  const Units& units_;
  const RunState& state_;
  FlightData& flight_;
  FlightSettings& conditions_;
  StatusMessages& messages_;
  Task& task_;
  WindComputer& wind_;
  TemperatureTrace& temperature_;
  Devices& devices_;
  const InfoBoxHooks& hooks_;
  bool calibrating_ = false;
};

}  // namespace orvane
