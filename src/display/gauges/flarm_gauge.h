#pragma once

#include "core/shared.h"
#include "display/gauges/flarm_radar.h"
#include "ui/controls/widgets.h"

namespace orvane {

class Flarm;
class Units;
struct ScreenLayout;
struct Settings;

/// The window of the FLARM radar, which covers the bottom right corner while there is traffic.
class FlarmGauge : public PictureWindow {
 public:
  FlarmGauge(Window& parent, const ScreenLayout& layout, const Font& font, const Settings& settings, const Units& units,
             const Flarm& flarm);

  /// Shown even without traffic. Its opposite, `FLARMGaugeSuppressed`, is kept by `Flarm`.
  Shared<bool> FLARMGaugeForced;

  /// For the main timer.
  void UpdateFLARMGaugeVisibility() { SetVisible(IsWanted()); }
  /// For the drawing thread.
  void RenderFLARMGauge(const SensorData& sensor);

 private:
  bool IsWanted() const;

  const Settings& settings_;
  const Units& units_;
  const Flarm& flarm_;
  const FlarmRadar radar_;
  /// Drawing thread only, like the flag.
  Bitmap picture_;
  bool shows_traffic_ = false;
};

}  // namespace orvane
