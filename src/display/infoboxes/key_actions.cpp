/*
 * Turns key presses into changes of the flight data, the task, the settings or the focus. Small
 * helpers sort the keys: up and down become a signed step, and right and left are translated to up
 * and down where they steer a direction. Changes to derived data are worked out on a copy and
 * written back through EditByPilot, while simulated sensor values are changed in place under a
 * lock. Steps of wind speed, altitude and ground speed are set in the pilot's units and converted
 * before use.
 */
#include "display/infoboxes/key_actions.h"

#include <algorithm>
#include <cmath>

#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "core/status_messages.h"
#include "core/units.h"
#include "display/infoboxes/info_box_hooks.h"
#include "glide/task/task.h"
#include "glide/thermal/temperature_trace.h"
#include "glide/wind/wind_computer.h"
#include "instruments/devices.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kMacCreadyStep = 0.1;
constexpr double kHighestMacCready = 5;
constexpr double kDirectionStep = 5;
constexpr double kTemperatureStep = 0.5;
// In the pilot's units.
constexpr double kWindSpeedStep = 1;
constexpr double kSimulatedAltitudeStep = 100;
constexpr double kSimulatedSpeedStep = 10;

bool IsUpOrDown(InfoKey key) { return key == InfoKey::Up || key == InfoKey::Down; }
bool IsSideways(InfoKey key) { return key == InfoKey::Right || key == InfoKey::Left; }
/// Right counts as up, and left as down.
InfoKey Upright(InfoKey key) { return key == InfoKey::Right ? InfoKey::Up : InfoKey::Down; }

// Whatever is not Up gives a negative step, so callers must first let only up and down through.
double Signed(InfoKey key, double step) { return key == InfoKey::Up ? step : -step; }
// Only the way down is held at zero: 3 stepped down by 10 ends at 0, not at -7.
void StepAboveZero(double& value, InfoKey key, double step) {
  value += Signed(key, step);
  if (key == InfoKey::Down) value = std::max(value, 0.0);
}
// The wrap comes after the step, so 358 stepped up is 363 when it reaches WrapAngle360.
void Turn(double& direction, InfoKey key) { direction = WrapAngle360(direction + Signed(key, kDirectionStep)); }

/// Without the residue of binary fractions, which would keep the way down from ending at exactly 0.
double StepMacCready(double mac_cready, InfoKey key) {
  constexpr double kResolution = 1e6;
  // In binary, 0.3 - 0.1 gives 0.19999999999999998; scaled, rounded and divided again it is 0.2.
  const double stepped = std::round((mac_cready + Signed(key, kMacCreadyStep)) * kResolution) / kResolution;
  // Each direction is checked against its own limit: 4.95 stepped up ends at 5, and 0.05 stepped
  // down ends at 0.
  return key == InfoKey::Up ? std::min(stepped, kHighestMacCready) : std::max(0.0, stepped);
}

}  // namespace

InfoBoxKeyActions::InfoBoxKeyActions(Settings& settings, const Units& units, const RunState& state, FlightData& flight,
                                     FlightSettings& conditions, StatusMessages& messages, Task& task,
                                     WindComputer& wind, TemperatureTrace& temperature, Devices& devices,
                                     const InfoBoxHooks& hooks)
    : settings_(settings),
      units_(units),
      state_(state),
      flight_(flight),
      conditions_(conditions),
      messages_(messages),
      task_(task),
      wind_(wind),
      temperature_(temperature),
      devices_(devices),
      hooks_(hooks) {}

void InfoBoxKeyActions::AdjustMacCready(InfoKey key) {
  if (IsUpOrDown(key)) {
    conditions_.MacCready = StepMacCready(conditions_.MacCready, key);
  } else {
    // Up and down never get here, so a key that is neither Enter nor Right is Left, which gives
    // false.
    const bool automatic = key == InfoKey::Enter ? !flight_.CopyDerived().AutoMacCready : key == InfoKey::Right;
    flight_.EditByPilot([automatic](DerivedData& derived) { derived.AutoMacCready = automatic; });
  }
  // Sent after every key, even when only the automatic flag has changed.
  devices_.DeviceSendMacCready(conditions_.MacCready);
}

void InfoBoxKeyActions::AdjustWind(InfoKey key) {
  // StepWindDirection ignores right and left, so they are translated first; Enter goes through as
  // it is.
  if (!IsUpOrDown(key)) return StepWindDirection(IsSideways(key) ? Upright(key) : key);
  double speed = flight_.CopyDerived().WindSpeed;
  StepAboveZero(speed, key, units_.FromUser(QuantityKind::WindSpeed, kWindSpeedStep));
  flight_.EditByPilot([speed](DerivedData& derived) { derived.WindSpeed = speed; });
}

void InfoBoxKeyActions::StepWindDirection(InfoKey key) {
  // One copy supplies both speed and bearing, so Enter applies a pair that belongs together.
  const DerivedData shown = flight_.CopyDerived();
  double bearing = shown.WindBearing;
  if (IsUpOrDown(key)) {
    Turn(bearing, key);
    flight_.EditByPilot([bearing](DerivedData& derived) { derived.WindBearing = bearing; });
  }
  if (key == InfoKey::Enter) {
    wind_.ApplyWindEstimate(shown.WindSpeed, bearing);
    wind_.SaveWindToRegistry();
  }
}

void InfoBoxKeyActions::StepActiveWaypoint(InfoKey key) {
  if (key == InfoKey::Enter) {
    task_.SelectActiveWaypoint();
    if (task_.HasActivePoint()) hooks_.PopupWaypointDetails();
    task_.SelectActiveWaypoint();
  } else if (key == InfoKey::Down || key == InfoKey::Left) {
    task_.StepBack();
  } else {
    auto [sensor, times] = flight_.Copy();
    task_.StepActiveWaypoint(key == InfoKey::Up ? WaypointStep::Next : WaypointStep::NextOrFirst, sensor.FixTime,
                             times);
    // Only the two start times are written back. The rest of the copy may be older than the flight
    // data by now, and storing all of it would undo newer values.
    flight_.EditByPilot([start = times.TaskStartTime, leg = times.LegStartTime](DerivedData& derived) {
      derived.TaskStartTime = start;
      derived.LegStartTime = leg;
    });
  }
}

void InfoBoxKeyActions::StepForecastTemperature(InfoKey key) {
  if (IsUpOrDown(key)) temperature_.ShiftForecastTemperature(Signed(key, kTemperatureStep));
}

void InfoBoxKeyActions::ToggleCalibration(InfoKey key) {
  if (key != InfoKey::Enter) return;
  calibrating_ = !calibrating_;
  messages_.ShowStatusMessage(calibrating_ ? "Calibrate ON" : "Calibrate OFF");
}

void InfoBoxKeyActions::ZeroAccelerometer(InfoKey key) {
  constexpr double kNominalZero = 100;
  if (key != InfoKey::Enter) return;
  // With a zero of 100 and a load factor of 1.02 the new zero is 102. A missing load factor counts
  // as 0, which brings the product below 1 and so selects the nominal zero.
  const double zero = settings_.AccelerometerZero * flight_.CopySensor().LoadFactor.value_or(0);
  settings_.AccelerometerZero = zero >= 1 ? zero : kNominalZero;
  settings_.AccelerometerZero.StoreNumber(TruncateToInt(settings_.AccelerometerZero));
}

void InfoBoxKeyActions::ReturnFocusToMap(InfoKey) {
  hooks_.ShowMainWindowAndRedraw();
  FocusMapWindow();
}

void InfoBoxKeyActions::AdjustSimulatedAltitude(InfoKey key) {
  // Handed on before the simulator check, which AdjustSimulatedTrack makes for itself.
  if (IsSideways(key)) return AdjustSimulatedTrack(Upright(key));
  if (!state_.IsSimulator || !IsUpOrDown(key)) return;
  const double step = units_.FromUser(QuantityKind::Altitude, kSimulatedAltitudeStep);
  // Held until the method returns, so that reading the altitude and writing the stepped one are a
  // single change to others who take the lock.
  auto flight = flight_.Lock();
  StepAboveZero(flight.Sensor().GpsAltitude, key, step);
}

void InfoBoxKeyActions::AdjustSimulatedSpeed(InfoKey key) {
  if (IsSideways(key)) return AdjustSimulatedTrack(Upright(key));
  if (!state_.IsSimulator || !IsUpOrDown(key)) return;
  const double step = units_.FromUser(QuantityKind::HorizontalSpeed, kSimulatedSpeedStep);
  auto flight = flight_.Lock();
  StepAboveZero(flight.Sensor().GroundSpeed, key, step);
}

void InfoBoxKeyActions::AdjustSimulatedTrack(InfoKey key) {
  if (!state_.IsSimulator || !IsUpOrDown(key)) return;
  auto flight = flight_.Lock();
  Turn(flight.Sensor().GroundTrack, key);
}

}  // namespace orvane
