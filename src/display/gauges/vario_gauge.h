#pragma once

#include <optional>

#include "display/gauges/vario_dial.h"
#include "ui/controls/widgets.h"

namespace orvane {

class FlightData;
struct FlightSettings;
struct RunState;
struct ScreenLayout;
struct Settings;

/// The window of the vario gauge, in the corner that the layout with nine infoboxes leaves free. It starts hidden.
class VarioGauge : public PictureWindow {
 public:
  VarioGauge(Window& parent, const ScreenLayout& layout, const Fonts& fonts, const Settings& settings,
             const Units& units, RunState& state, FlightData& flight, const FlightSettings& conditions);

  /// Main thread. In a layout that has no room for the gauge it stays hidden.
  void ShowVarioGauge(bool show);
  /// For one thread at a time. It takes the flight-data lock.
  void RenderVarioGauge();
  /// What that would draw now.
  VarioReading Read() const;

 private:
  const ScreenLayout& layout_;
  const Fonts& fonts_;
  const Settings& settings_;
  const Units& units_;
  RunState& state_;
  FlightData& flight_;
  const FlightSettings& conditions_;
  std::optional<VarioDial> dial_;
  Bitmap picture_;
};

}  // namespace orvane
