/*
 * Charts the thermal climbs as bars with their trend against the MacCready setting, and words the
 * same climbs as an average and a trend. Each function fetches the fit anew, so a chart and a
 * summary made at different moments may differ. The chart needs two climbs, the text just one.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "util/format.h"

namespace orvane {

void RenderClimb(Chart& chart, const DialogContext& context) {
  constexpr double kRoomAboveMacCready = 0.5;

  const LineFit climbs = context.Glide.Statistics.Fits().ThermalClimbs;
  if (climbs.Count < 2) return chart.ChartDrawNoData();
  const double mac_cready = context.Core.Conditions.MacCready;
  // One past the count: 4 climbs give an X axis from -1 to 5.
  const double end = climbs.Count + 1.0;

  chart.ChartScaleYFromFit(climbs);
  chart.ChartScaleFromPoint({-1, 0});
  // Keeps the MacCready line in view even when it lies above the climbs.
  chart.ChartScaleFromPoint({end, mac_cready + kRoomAboveMacCready});

  chart.ChartDrawYGrid(ChartTicks::Every(1, context.Core.Units.LiftFactor()));
  chart.ChartDrawBarChart(climbs);
  chart.ChartDrawLineValues({0, mac_cready}, {end, mac_cready}, LineStyle::RedDashes);
  chart.ChartDrawLabel("MC", {1, mac_cready});
  chart.ChartDrawTrendN(climbs, LineStyle::BlueDashes);
  chart.ChartDrawXLabel("n");
  chart.ChartDrawYLabel("w");
}

std::string SummariseClimb(const DialogContext& context) {
  const LineFit climbs = context.Glide.Statistics.Fits().ThermalClimbs;
  if (climbs.Count < 1) return "";

  const Units& units = context.Core.Units;
  const Translation& texts = context.Core.Translation;
  const std::string average = Printf("%s:\r\n  %3.1f %s", texts.TranslateText("Av climb"),
                                     climbs.MidY * units.LiftFactor(), units.GetVerticalSpeedUnitName());
  // A trend takes two climbs, so a single one ends the text here.
  if (climbs.Count == 1) return average;
  return average + Printf("\r\n\r\n%s:\r\n  %3.2f %s", texts.TranslateText("Climb trend"),
                          climbs.Slope * units.LiftFactor(), units.GetVerticalSpeedUnitName());
}

}  // namespace orvane
