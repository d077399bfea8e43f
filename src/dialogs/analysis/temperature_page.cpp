/*
 * Charts three temperatures against the height level, and words the thermal height and the cloud
 * base. The chart first passes over the levels to set the scales and count those with samples,
 * then draws each curve from the same snapshot. A level without samples takes no part in the
 * scales and leaves a gap in the curves.
 */
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"
#include "util/format.h"

namespace orvane {
namespace {

// The member pointer picks the temperature of a level that the curve plots, so that one table
// serves both the scaling and the drawing.
struct Curve {
  double TemperatureTraceLevel::*Temperature;
  LineStyle Style;
  std::string_view Label;
  /// The segment, counted from the bottom, that bears the label. They differ so that the labels stand apart.
  int LabelledSegment;
};

constexpr Curve kCurves[] = {
    {&TemperatureTraceLevel::DryTemperature, LineStyle::RedDashes, "DALR", 3},
    {&TemperatureTraceLevel::Temperature, LineStyle::Solid, "Air", 4},
    {&TemperatureTraceLevel::DewPoint, LineStyle::BlueDashes, "Dew", 5},
};

/// Breaks off at the levels that have no samples.
void DrawCurve(Chart& chart, const TemperatureProfile& profile, const Curve& curve) {
  // Holds the unbroken stretch of points since the last gap.
  std::vector<ChartPoint> run;
  int segments = 0;
  for (int number = 0; number < TemperatureProfile::kLevelCount; ++number) {
    const TemperatureTraceLevel& level = profile.Levels[number];
    if (level.Count == 0) {
      chart.ChartDrawCurve(run, curve.Style);
      run.clear();
      continue;
    }
    // The Y value is the level's number, not a height in metres.
    const ChartPoint point{level.*curve.Temperature, static_cast<double>(number)};
    // The first point of a run closes no segment, and the count goes on across gaps: with levels
    // 2, 3, 5 and 6 sampled, 2-3 is segment 1 and 5-6 is segment 2. A curve with too few segments
    // stays without a label. The label sits one level below the segment's upper end.
    if (!run.empty() && ++segments == curve.LabelledSegment) chart.ChartDrawLabel(curve.Label, {point.X, point.Y - 1});
    run.push_back(point);
  }
  // The last run has no gap after it to trigger its drawing.
  chart.ChartDrawCurve(run, curve.Style);
}

}  // namespace

void RenderTemperatureTrace(Chart& chart, const DialogContext& context) {
  const TemperatureProfile profile = context.Glide.Temperature.Snapshot();
  int sampled_levels = 0;
  for (int number = 0; number < TemperatureProfile::kLevelCount; ++number) {
    const TemperatureTraceLevel& level = profile.Levels[number];
    if (level.Count == 0) continue;
    ++sampled_levels;
    chart.ChartScaleYFromValue(number);
    for (const Curve& curve : kCurves) chart.ChartScaleXFromValue(level.*curve.Temperature);
  }
  // A single level would give points but no line.
  if (sampled_levels < 2) return chart.ChartDrawNoData();
  // Widens the X axis to take in the forecast, though no curve shows it.
  chart.ChartScaleXFromValue(profile.ForecastTemperature);

  for (const Curve& curve : kCurves) DrawCurve(chart, profile, curve);
  chart.ChartDrawXLabel("T°");
  chart.ChartDrawYLabel("h");
}

std::string SummariseTemperatureTrace(const DialogContext& context) {
  const TemperatureProfile profile = context.Glide.Temperature.Snapshot();
  // A height that is not known appears as "---", so both headings stay in the text.
  const auto height = [&](std::string_view name, std::optional<double> metres) {
    const Units& units = context.Core.Units;
    const std::string value =
        metres ? Printf("%5.0f %s", units.AltitudeToUser(*metres), units.GetAltitudeUnitName()) : "---";
    return Printf("%s:\r\n  %s\r\n", context.Core.Translation.TranslateText(name), value);
  };
  return height("Thermal height", profile.TraceThermalHeight) + "\r\n" + height("Cloud base", profile.TraceCloudBase);
}

}  // namespace orvane
