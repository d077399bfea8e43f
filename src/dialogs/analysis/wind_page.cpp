#include <cmath>
#include <optional>

#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "glide/glide.h"

namespace orvane {
namespace {

constexpr double kLeastSpreadOfClimbTops = 10;
constexpr int kSamples = 10;
constexpr double kLeastSpeedShown = 10;
/// In pixels: the strongest wind's arrow, and the distance between two arrows.
constexpr int kArrowLength = 25;
constexpr PointF kBarb{-5, 3};

/// The wind by the share of the way from the lowest climb's base to the highest climb's top.
struct WindColumn {
  double AltitudeAt(double share) const { return Base + (Top - Base) * share; }
  /// Nothing where no wind was measured near that height. Over the whole flight: the wind of the last minutes alone
  /// would stand for every height.
  std::optional<WindVector> MeasuredAt(double share) const { return Wind.GetWindOverFlight(Time, AltitudeAt(share)); }
  WindVector WindAt(double share) const { return MeasuredAt(share).value_or(WindVector{}); }

  const WindComputer& Wind;
  double Time;
  double Base;
  double Top;
};

/// Points downwind, with north at the top.
void DrawArrow(Chart& chart, PointF tail, WindVector wind, double length) {
  const double angle = ToDegrees(std::atan2(wind.X, -wind.Y));
  const PointF tip = tail + RotatePoint({length, 0}, angle);
  chart.ChartDrawLine(tail, tip, LineStyle::Solid);
  for (const int side : {-1, 1}) {
    chart.ChartDrawLine(tip, tip + RotatePoint({kBarb.X, side * kBarb.Y}, angle), LineStyle::Solid);
  }
}

void DrawArrows(Chart& chart, const WindColumn& column, double strongest) {
  const Rect area = chart.Area();
  const int gaps = area.Height() / kArrowLength;
  for (int arrow = 1; arrow < gaps; ++arrow) {
    const double share = static_cast<double>(arrow) / gaps;
    const WindVector wind = column.WindAt(share);
    const PointF tail(area.Centre().X, area.Bottom - share * area.Height());
    if (wind.Speed() > 0) DrawArrow(chart, tail, wind, kArrowLength * wind.Speed() / (strongest > 0 ? strongest : 1));
  }
}

}  // namespace

void RenderWindAtAltitude(Chart& chart, const DialogContext& context) {
  const FlightFits fits = context.Glide.Statistics.Fits();
  if (fits.CruiseStarts.MaxY - fits.CruiseStarts.MinY <= kLeastSpreadOfClimbTops) return chart.ChartDrawNoData();

  const WindColumn column{context.Glide.Wind, context.Core.Flight.CopySensor().FixTime, fits.ClimbStarts.MinY,
                          fits.CruiseStarts.MaxY};
  LineFit speeds;
  for (int sample = 0; sample < kSamples; ++sample) {
    const double share = sample / (kSamples - 1.0);
    if (const auto wind = column.MeasuredAt(share)) speeds.Update(wind->Speed(), column.AltitudeAt(share));
  }
  // Calm air is a measurement too; a flight without one must not look calm.
  if (speeds.Count == 0) return chart.ChartDrawNoData();

  chart.ChartScaleXFromFit(speeds);
  chart.ChartScaleXFromValue(0);
  chart.ChartScaleXFromValue(kLeastSpeedShown);
  chart.ChartScaleYFromFit(speeds);

  chart.ChartDrawXGrid(ChartTicks::Every(5, context.Core.Units.SpeedFactor()));
  chart.ChartDrawYGrid(ChartTicks::Every(1000, context.Core.Units.AltitudeFactor()));
  chart.ChartDrawLineGraph(speeds, LineStyle::Solid);
  DrawArrows(chart, column, speeds.MaxX);
  chart.ChartDrawXLabel("w");
  chart.ChartDrawYLabel("h");
}

}  // namespace orvane
