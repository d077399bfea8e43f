#pragma once

#include <span>
#include <vector>

#include "dialogs/analysis/chart.h"
#include "util/geo_point.h"

namespace orvane {

struct DialogContext;

/// What the task and contest pages share: a north-up plan that holds the task, the flight so far and the aircraft.
class PlanView {
 public:
  /// Scales the chart, so that it shows `also_shown` too.
  PlanView(Chart& chart, const DialogContext& context, std::span<const GeoPoint> also_shown = {});

  GeoPoint Aircraft() const { return aircraft_; }
  ChartPoint ToChart(GeoPoint position) const;
  double ToPixels(double metres) const;

  void DrawRoute(std::span<const GeoPoint> route, LineStyle style) const;
  void DrawLeg(GeoPoint from, GeoPoint to, LineStyle style) const;
  void DrawTrace() const { DrawRoute(trace_, LineStyle::Solid); }
  void DrawAircraft() const { chart_.ChartDrawLabel("+", ToChart(aircraft_)); }

 private:
  Chart& chart_;
  GeoPoint aircraft_;
  std::vector<GeoPoint> trace_;
  GeoPoint centre_;
};

}  // namespace orvane
