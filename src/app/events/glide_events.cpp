/*
 * Carries out the input events that steer the glide calculations: aborting the task, the forecast
 * temperature, arming, ballast, bugs and a forced final glide. The handlers share a pattern: a
 * known word changes a value, and "show" reports the present one as a status message. Ballast and
 * bugs both go through AdjustShare, which learns from a ShareSetting what to change, how low it
 * may go and how to tell the devices.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

const Words<AbortRequest> kAbortRequests = {{"abort", AbortRequest::Abort}, {"resume", AbortRequest::Resume}};
const Words<double> kTemperatureSteps = {{"+", 1}, {"-", -1}};

/// Bugs or ballast: a share that the pilot steps in percent.
struct ShareSetting {
  // Pointers to members let one function serve both shares: Value is applied to the flight
  // conditions and Send to the devices.
  Shared<double> FlightSettings::*Value;
  double Lowest;
  std::string_view Message;
  void (Devices::*Send)(double);
};
constexpr ShareSetting kBallast{&FlightSettings::Ballast, 0, "Ballast %", &Devices::DeviceSendBallast};
constexpr ShareSetting kBugs{&FlightSettings::Bugs, FlightSettings::kMinBugs, "Bugs Performance",
                             &Devices::DeviceSendBugs};
constexpr int kShareStepPercent = 10;

void AdjustShare(Layers& layers, const ShareSetting& share, std::string_view word) {
  // An instrument's setting of the same share is taken on its receive thread under the flight-data lock, so holding
  // it keeps the pilot's step from being split by one.
  const auto flight_data = layers.Core.Flight.Lock();
  Shared<double>& value = layers.Core.Conditions.*share.Value;
  // Rounded, because 0.29 times 100 comes out just below 29 in floating point and would be cut to
  // 28.
  const int percent = RoundToInt(value * 100);
  if (word == "show") return layers.Core.Messages.ShowStatusMessage(share.Message, std::to_string(percent));

  // The steps start from the rounded percent: 0.85 is 85, "up" asks for 95, and another "up" for
  // 105, which the clamp below brings to 100.
  const auto wanted = FindWord<int>(
      {{"up", percent + kShareStepPercent}, {"down", percent - kShareStepPercent}, {"max", 100}, {"min", 0}}, word);
  if (!wanted || *wanted / 100.0 == value) return;
  // "min" asks for 0 with either share, and for bugs the clamp lifts that to kMinBugs. The device
  // is sent the stored value, so it gets the clamped one.
  value = std::clamp(*wanted / 100.0, share.Lowest, 1.0);
  (layers.Instruments.Devices.*share.Send)(value);
  layers.Glide.Polar.SetBallast();
}

// The texts are literals, so the returned view stays valid. ArmStart counts as automatic once the
// active point is past 1; at 0 or 1 the text tells whether the advance is armed.
std::string_view AdvanceText(AdvanceMode mode, const Task& task) {
  const auto task_data = task.Lock();
  if (mode == AdvanceMode::Manual) return "Auto Advance: Manual";
  if (mode == AdvanceMode::Auto || (mode == AdvanceMode::ArmStart && task_data.State().ActiveTaskPoint > 1)) {
    return "Auto Advance: Automatic";
  }
  return task.AdvanceArmed ? "Auto Advance: ARMED" : "Auto Advance: DISARMED";
}

}  // namespace

/// An unknown parameter toggles.
void OnAbortTaskEvent(Layers& layers, std::string_view parameter) {
  Task& task = layers.Glide.Task;
  if (parameter == "show") {
    layers.Core.Messages.ShowStatusMessage(task.TaskAborted ? "Task Aborted" : "Task Resume");
  } else {
    task.SetTaskAbortMode(FindWord(kAbortRequests, parameter).value_or(AbortRequest::Toggle));
  }
}

void OnAdjustForecastTemperatureEvent(Layers& layers, std::string_view parameter) {
  TemperatureTrace& trace = layers.Glide.Temperature;
  if (const auto step = FindWord(kTemperatureSteps, parameter)) trace.ShiftForecastTemperature(*step);
  if (parameter == "show") {
    // The format prints six decimals, so 25 appears as 25.000000.
    layers.Core.Messages.ShowStatusMessage("Forecast temperature", fmt::format("{:f}", trace.ForecastTemperature()));
  }
}

void OnArmAdvanceEvent(Layers& layers, std::string_view parameter) {
  Task& task = layers.Glide.Task;
  const AdvanceMode mode = layers.Core.Settings.AutoAdvance;
  // Arming by hand applies in these two modes only; in the others the word changes nothing.
  if (mode == AdvanceMode::Arm || mode == AdvanceMode::ArmStart) ApplySwitchWord(parameter, task.AdvanceArmed);
  if (parameter == "show") layers.Core.Messages.ShowStatusMessage(AdvanceText(mode, task));
}

void OnBallastEvent(Layers& layers, std::string_view parameter) { AdjustShare(layers, kBallast, parameter); }

void OnBugsEvent(Layers& layers, std::string_view parameter) { AdjustShare(layers, kBugs, parameter); }

void OnFlightModeEvent(Layers& layers, std::string_view parameter) {
  // The blank belongs to the prefix, so that what is left is the bare switch word. "finalglide"
  // alone does not match and changes nothing.
  constexpr std::string_view kFinalGlide = "finalglide ";
  Task& task = layers.Glide.Task;
  StatusMessages& messages = layers.Core.Messages;

  if (parameter.starts_with(kFinalGlide)) ApplySwitchWord(parameter.substr(kFinalGlide.size()), task.ForceFinalGlide);
  if (parameter == "show") {
    messages.ShowStatusMessage(task.ForceFinalGlide ? "Final glide forced ON" : "Final glide automatic");
  }
  // Checked after each of these events, "show" included: the forcing stays on without an active
  // point, and the pilot is told.
  if (task.ForceFinalGlide && !task.HasActivePoint()) messages.ShowStatusMessage("No Active Waypoint!");
}

}  // namespace orvane
