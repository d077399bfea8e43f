/*
 * Gathers a reading from flight data, settings and flight conditions, and has a VarioDial paint it
 * into the window's picture. RenderVarioGauge makes the dial when it is first needed and again
 * when the unit or the inverse setting changes, then draws what Read returns and presents it.
 */
#include "display/gauges/vario_gauge.h"

#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

Rect GaugeBounds(const ScreenLayout& layout) {
  return Rect::At({layout.MapRect.Right + layout.InfoBoxWidth, layout.MapRect.Top},
                  {layout.InfoBoxWidth, 3 * layout.InfoBoxHeight});
}

}  // namespace

// The objects are held by reference, so they must outlive the gauge.
VarioGauge::VarioGauge(Window& parent, const ScreenLayout& layout, const Fonts& fonts, const Settings& settings,
                       const Units& units, RunState& state, FlightData& flight, const FlightSettings& conditions)
    : PictureWindow(parent, GaugeBounds(layout), false),
      layout_(layout),
      fonts_(fonts),
      settings_(settings),
      units_(units),
      state_(state),
      flight_(flight),
      conditions_(conditions) {}

void VarioGauge::ShowVarioGauge(bool show) {
  // The shared flag records what is really shown, not what was asked for.
  state_.VarioGaugeVisible = show && layout_.NineBoxLayout;
  SetVisible(state_.VarioGaugeVisible);
}

VarioReading VarioGauge::Read() const {
  const FlightData::Access data = flight_.Lock();
  const SensorData& sensor = data.Sensor();
  const DerivedData& derived = data.Derived();
  // The measured rate is used only when there is one and no replay is running; otherwise the
  // computed one stands in.
  const double rate = sensor.HasVario() && !state_.IsReplayRunning ? *sensor.VarioRate : derived.Vario;
  const double average = derived.Circling ? derived.Average30s : derived.NettoAverage30s;

  VarioReading reading{.Needle = rate, .ColouredSpeedCommand = settings_.AppInfoBoxColors};
  auto& [top, middle, bottom] = reading.Rows;
  if (settings_.AppAveNeedle) reading.AverageNeedle = average;
  if (settings_.AppGaugeVarioAvgText) top = {derived.Circling ? "Avg" : "NetAvg", average};
  if (settings_.AppGaugeVarioGross) middle = {"Gross", rate};
  if (settings_.AppGaugeVarioMc) bottom = {derived.AutoMacCready ? "Auto Mc" : "Mc", conditions_.MacCready};
  if (settings_.AppGaugeVarioBallast) reading.Ballast = conditions_.Ballast;
  if (settings_.AppGaugeVarioBugs) reading.Bugs = conditions_.Bugs;

  const bool commands_speed = settings_.AppGaugeVarioSpeedToFly;
  // With speed commands on, a missing airspeed or vario also leaves out the circling icon.
  if (commands_speed && !(sensor.HasAirspeed && sensor.HasVario())) return reading;
  reading.CirclingIcon = sensor.Switches.VarioCircling;
  if (commands_speed && derived.Flying && !reading.CirclingIcon) {
    // Positive means fly faster: 30 to fly at 26 indicated gives 4, one step on the dial.
    reading.SpeedCommand = derived.SpeedToFly - sensor.AirspeedIndicated;
  }
  return reading;
}

void VarioGauge::RenderVarioGauge() {
  const Unit unit = units_.GetVerticalSpeedUnit();
  const bool inverse = settings_.AppInverseInfoBox;
  if (!dial_ || !dial_->IsMadeFor(unit, inverse)) {
    // The dial has const members and cannot be assigned to, so it is built anew in place.
    dial_.emplace(GaugeBounds(layout_).Extent(), layout_.LayoutScale, fonts_, unit, inverse);
  }
  // Read gives up the flight-data lock when it returns, so the painting is done without it.
  dial_->Draw(Read(), picture_);
  Present(picture_);
}

}  // namespace orvane
