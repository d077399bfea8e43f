#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace orvane {

struct LineFit;

enum class LineStyle { BlueDashes, RedDashes, GreenDashes, Solid, Grid };

/// A place on a chart, in the units of its axes. Larger Y is higher on the screen.
struct ChartPoint {
  double X = 0;
  double Y = 0;
};

struct ChartLook {
  Font TextFont;
  Font AxisFont;
  Colour Ink = kWhite;
  Colour Background = kBlack;
  int LayoutScale = 1;
  std::string NoDataText;
};

/// Where the lines of a grid stand, and how they are numbered.
struct ChartTicks {
  /// Lines at every `shown_step` of the pilot's unit, on an axis whose values are multiplied by `factor` to be shown.
  static ChartTicks Every(double shown_step, double factor) { return {shown_step / factor, 0, shown_step}; }

  double Step = 0;
  double Zero = 0;
  double UnitStep = 0;  ///< What one step is in the labels.
};

/// With one decimal where the steps are fractions.
std::string ChartFormatTick(double value, double unit_step);

/// One drawing of a chart: fit the axes to the data, draw, and Finish.
///
/// Nothing is drawn by value until both axes have had one. Values that are not finite are ignored, and data that spans
/// no range lies in the middle.
class Chart {
 public:
  struct Label {
    enum class Kind { Data, AxisName, Tick };

    Kind What;
    std::string Text;
    Rect Cell;
  };

  Chart(Canvas& canvas, Rect area, ChartLook look);

  Canvas& GetCanvas() const { return canvas_; }
  Rect Area() const { return area_; }

  void ChartResetScales();
  void ChartScaleXFromValue(double value);
  void ChartScaleYFromValue(double value);
  void ChartScaleFromPoint(ChartPoint point);
  void ChartScaleXFromFit(const LineFit& fit);
  /// Takes in the ends of the fitted line too.
  void ChartScaleYFromFit(const LineFit& fit);
  /// Equal units on both axes, and a margin.
  void ChartScaleMakeSquare();

  ChartPoint Middle() const;
  PointF ToPixel(ChartPoint point) const;
  /// Pixels per unit.
  double YScale() const { return y_.Scale; }

  void ChartDrawLine(PointF from, PointF to, LineStyle style);
  void ChartDrawLineValues(ChartPoint from, ChartPoint to, LineStyle style);
  void ChartDrawCurve(std::span<const ChartPoint> points, LineStyle style);
  void ChartDrawLineGraph(const LineFit& fit, LineStyle style);
  void ChartDrawTrend(const LineFit& fit, LineStyle style);

  /// These two count the points of the fit from the left edge, whatever the x axis starts with.
  void ChartDrawBarChart(const LineFit& fit);
  void ChartDrawTrendN(const LineFit& fit, LineStyle style);

  /// Lines that would crowd each other are thinned out.
  void ChartDrawXGrid(ChartTicks ticks);
  void ChartDrawYGrid(ChartTicks ticks);

  void ChartDrawLabel(std::string_view text, ChartPoint centre);
  void ChartDrawXLabel(std::string_view text);
  void ChartDrawYLabel(std::string_view text);
  void ChartDrawNoData();

  /// Writes the labels, which have been held back so that no line crosses them. A tick's label gives way to any other.
  void Finish();
  const std::vector<Label>& Labels() const { return labels_; }

 private:
  struct Axis {
    void Widen(double value, int pixels);
    void Frame(double scale, int pixels);
    double Span() const { return Max - Min; }

    bool IsSet = false;
    double Min = 0;
    double Max = 0;
    double Scale = 0;
  };

  struct Tick {
    double Value;
    std::string Text;  ///< Empty at the end of an axis, where it has no room.
  };

  bool IsScaled() const { return x_.IsSet && y_.IsSet; }
  std::vector<Tick> TicksOn(const Axis& axis, ChartTicks ticks) const;
  const Font& FontOf(Label::Kind kind) const;
  void AddLabel(Label::Kind kind, std::string_view text, Point corner);
  void AddCentredLabel(std::string_view text, PointF centre);

  Canvas& canvas_;
  const Rect area_;
  const ChartLook look_;
  Axis x_;
  Axis y_;
  std::vector<Label> labels_;
};

}  // namespace orvane
