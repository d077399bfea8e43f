/*
 * Draws sink against speed twice, once from the glide polar and once from the sink measured in
 * flight, and words the best glide and the least sink. Both curves run over whole speeds, which
 * also index the measured sums and counts. Speeds and sinks stay in internal units until the grids
 * and texts apply the unit factors.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "ui/ui.h"
#include "util/format.h"

namespace orvane {

void RenderGlidePolar(Chart& chart, const DialogContext& context) {
  constexpr double kSpeedMargin = 2;

  const auto polar = context.Glide.Polar.Get();
  const DerivedData derived = context.Core.Flight.CopyDerived();
  // The book curve ends here, one below the top speed; the measured one ends at least a step
  // earlier.
  const int fastest = polar->MaxSpeed() - 1;

  std::vector<ChartPoint> by_the_book;
  std::vector<ChartPoint> measured;
  for (int whole = polar->MinSinkSpeed(); whole <= fastest; ++whole) {
    const double speed = whole;
    by_the_book.push_back({speed, polar->SinkRateAtSpeed(0, whole)});
    const int samples = derived.PolarSampleCount[whole];
    // Speeds without samples are left out, which also prevents a division by zero. A sum of -2.4
    // from 3 samples gives a sink of -0.8.
    if (whole < fastest && samples > 0) measured.push_back({speed, derived.PolarSinkSum[whole] / samples});
  }

  chart.ChartScaleFromPoint({polar->MinSinkSpeed() - kSpeedMargin, 0});
  // The sink at the last plotted speed sets one end of the Y axis, and the 0 above sets the other.
  chart.ChartScaleFromPoint({polar->MaxSpeed() + kSpeedMargin, polar->SinkRateAtSpeed(0, fastest)});

  chart.ChartDrawXGrid(ChartTicks::Every(10, context.Core.Units.SpeedFactor()));
  chart.ChartDrawYGrid(ChartTicks::Every(1, context.Core.Units.LiftFactor()));
  chart.ChartDrawCurve(by_the_book, LineStyle::Solid);
  chart.ChartDrawCurve(measured, LineStyle::GreenDashes);
  chart.ChartDrawXLabel("V");
  chart.ChartDrawYLabel("w");
}

std::string SummariseGlidePolar(const DialogContext& context) {
  const auto polar = context.Glide.Polar.Get();
  const Units& units = context.Core.Units;
  const Translation& texts = context.Core.Translation;
  // Both patterns take the same nine arguments in the same order.
  const std::string_view format = context.Ui.Layout.LandscapeLayout
                                      ? "%s:\r\n  %3.0f\r\n  at %3.0f %s\r\n\r\n%s:\r\n%3.2f %s\r\n  at %3.0f %s"
                                      : "%s:\r\n  %3.0f at %3.0f %s\r\n%s:\r\n  %3.2f %s at %3.0f %s";
  return Printf(format, texts.TranslateText("Best LD"), polar->BestGlideRatio(),
                polar->BestGlideSpeed() * units.SpeedFactor(), units.GetHorizontalSpeedUnitName(),
                texts.TranslateText("Min sink"), polar->MinSinkRate() * units.LiftFactor(),
                units.GetVerticalSpeedUnitName(), polar->MinSinkSpeed() * units.SpeedFactor(),
                units.GetHorizontalSpeedUnitName());
}

}  // namespace orvane
