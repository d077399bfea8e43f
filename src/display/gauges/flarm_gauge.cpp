#include "display/gauges/flarm_gauge.h"

#include "core/settings.h"
#include "core/units.h"
#include "instruments/flarm.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

Rect RadarBounds(const ScreenLayout& layout) {
  const Rect screen = layout.ClientRect;
  return {screen.Right - 2 * layout.InfoBoxWidth + 1, screen.Bottom - 2 * layout.InfoBoxHeight + 1, screen.Right,
          screen.Bottom};
}

}  // namespace

FlarmGauge::FlarmGauge(Window& parent, const ScreenLayout& layout, const Font& font, const Settings& settings,
                       const Units& units, const Flarm& flarm)
    : PictureWindow(parent, RadarBounds(layout), false),
      settings_(settings),
      units_(units),
      flarm_(flarm),
      radar_(Bounds().Extent(), layout.LayoutScale, font) {
  Present(radar_.Face());
}

bool FlarmGauge::IsWanted() const {
  return FLARMGaugeForced ||
         (flarm_.HasTraffic && settings_.EnableFLARMDisplay != FlarmDisplay::Off && !flarm_.FLARMGaugeSuppressed);
}

void FlarmGauge::RenderFLARMGauge(const SensorData& sensor) {
  // One more picture, an empty one, so that the radar never comes back with traffic that is long gone.
  const bool wanted = IsWanted();
  if (!wanted && !shows_traffic_) return;
  shows_traffic_ = wanted;

  picture_ = radar_.Face();
  if (wanted) {
    using enum FlarmRadar::Symbols;
    Canvas canvas(picture_);
    radar_.DrawFLARMGaugeTraffic(canvas, sensor, settings_.FLARMGaugeBearing != 0 ? Track : RelativeHeight,
                                 units_.AltitudeFactor());
  }
  Present(picture_);
}

}  // namespace orvane
