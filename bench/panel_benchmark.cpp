/*
 * Times two ways from a changed value to the finished picture: a gauge that reads the shared
 * flight records, and an info box that is handed its content. Both build a Panel once, outside the
 * timed loop, then give each pass a new value and present the desktop. The widgets hang on the
 * panel's desktop, so the panel is declared first and outlives them.
 */
#include <benchmark/benchmark.h>

#include "display/gauges/vario_gauge.h"
#include "display/infoboxes/info_box.h"
#include "platform/desktop.h"
#include "platform/off_screen.h"
#include "support/test_core.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"

namespace orvane {
namespace {

// The order of the members matters: Fonts is made from Layout, and Desktop from Screen, Layout and
// the base's Time, so each stands after what it uses.
struct Panel : TestCore {
  const ScreenLayout Layout = InitInfoBoxGeometry({640, 480});
  const orvane::Fonts Fonts = InitialiseFonts(Layout);
  OffScreen Screen;
  orvane::Desktop Desktop{Screen, Time, Layout.ClientRect.Extent()};
};

/// With everything switched on, from reading the records to the pixels on the screen.
void VarioGaugeFrame(benchmark::State& state) {
  Panel panel;
  Settings& settings = panel.Settings;
  for (Setting<bool>* shown :
       {&settings.AppAveNeedle, &settings.AppGaugeVarioAvgText, &settings.AppGaugeVarioMc,
        &settings.AppGaugeVarioSpeedToFly, &settings.AppGaugeVarioBallast, &settings.AppGaugeVarioBugs}) {
    *shown = true;
  }
  panel.Conditions.Ballast = 0.5;
  panel.Conditions.Bugs = 0.85;
  {
    // The gauge takes the lock itself to read the records.
    FlightData::Access data = panel.Flight.Lock();
    data.Sensor().HasAirspeed = data.Derived().Flying = true;
    data.Derived().SpeedToFly = 12;
  }

  VarioGauge gauge(panel.Desktop.Root(), panel.Layout, panel.Fonts, settings, panel.Units, panel.State, panel.Flight,
                   panel.Conditions);
  gauge.ShowVarioGauge(true);
  int frame = 0;
  for (auto _ : state) {
    {
      auto flight = panel.Flight.Lock();
      // The rate changes on every frame in steps of 0.1: frame 1 gives -5.9, frame 119 gives 5.9,
      // and frame 120 starts again at -6.
      flight.Sensor().VarioRate = ++frame % 120 / 10.0 - 6;
    }
    gauge.RenderVarioGauge();
    panel.Desktop.PresentNow();
  }
}

/// The dearest case: a value that has to be set smaller.
void InfoBoxNewValue(benchmark::State& state) {
  Panel panel;
  InfoBox box(panel.Desktop.Root(), panel.Layout.InfoBoxRect(0), {true, true}, panel.Fonts, panel.Layout.LayoutScale);
  int frame = 0;
  for (auto _ : state) {
    // Changes on every pass but keeps five digits: 10001 up to 18999, then 10000 again.
    box.SetContent({"H GPS", std::to_string(10000 + ++frame % 9000), Unit::Feet, ValueColour::Normal, "3048m"});
    panel.Desktop.PresentNow();
  }
}

BENCHMARK(VarioGaugeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(InfoBoxNewValue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
