/*
 * Draws altitude against time in hours, with trend lines through the climb starts and the cruise
 * starts, and puts the working band and the ceiling trend into words. Drawing and summary each
 * fetch the fits for themselves, and each has its own minimum of data.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "util/format.h"

namespace orvane {

void RenderBarograph(Chart& chart, const DialogContext& context) {
  constexpr double kHalfHour = 0.5;

  const FlightFits fits = context.Glide.Statistics.Fits();
  const LineFit& altitudes = fits.Altitudes;
  if (altitudes.Count < 2) return chart.ChartDrawNoData();

  chart.ChartScaleXFromFit(altitudes);
  chart.ChartScaleYFromFit(altitudes);
  // Gives the time axis at least one hour and brings height 0 into view: altitudes of 600 to 900
  // get an axis from 0 to 900. Coming after the fit, it also recomputes a scale that was stretched
  // for a thin fit.
  chart.ChartScaleFromPoint({altitudes.MinX + 1, 0});

  // Lines are counted from the first point, so a start at 10.2 puts them at 10.2, 10.7 and 11.2.
  chart.ChartDrawXGrid({.Step = kHalfHour, .Zero = altitudes.MinX, .UnitStep = kHalfHour});
  chart.ChartDrawYGrid(ChartTicks::Every(1000, context.Core.Units.AltitudeFactor()));
  chart.ChartDrawLineGraph(altitudes, LineStyle::Solid);
  chart.ChartDrawTrend(fits.ClimbStarts, LineStyle::BlueDashes);
  chart.ChartDrawTrend(fits.CruiseStarts, LineStyle::BlueDashes);
  chart.ChartDrawXLabel("t");
  chart.ChartDrawYLabel("h");
}

std::string SummariseBarograph(const DialogContext& context) {
  constexpr int kClimbsForBand = 2;
  constexpr int kClimbsForTrend = 4;

  const FlightFits fits = context.Glide.Statistics.Fits();
  const LineFit& ceiling = fits.CruiseStarts;
  if (ceiling.Count < kClimbsForBand) return "";

  const Units& units = context.Core.Units;
  const Translation& texts = context.Core.Translation;
  const std::string band = Printf("%s:\r\n  %.0f-%.0f %s\r\n\r\n%s:", texts.TranslateText("Working band"),
                                  units.AltitudeToUser(fits.ClimbStarts.MidY), units.AltitudeToUser(ceiling.MidY),
                                  units.GetAltitudeUnitName(), texts.TranslateText("Ceiling trend"));
  // With two or three cruise starts the band is given but the slope is left out; from four on the
  // slope follows.
  if (ceiling.Count < kClimbsForTrend) return band;
  return band + Printf("\r\n  %.0f %s/hr", units.AltitudeToUser(ceiling.Slope), units.GetAltitudeUnitName());
}

}  // namespace orvane
