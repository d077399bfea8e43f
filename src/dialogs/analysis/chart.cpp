/*
 * Scales values to pixels and draws a chart's lines, bars and labels. Each value taken in widens
 * an axis and recomputes its scale, lines go to the canvas at once by the scale of that moment,
 * and labels wait in a list until Finish. All scaling must therefore come before the first
 * drawing, since a later change would not move what is already drawn, and Finish must come last.
 */
#include "dialogs/analysis/chart.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "util/geometry.h"
#include "util/line_fit.h"

namespace orvane {
namespace {

/// By LineStyle.
constexpr Pen kPens[] = {
    {{0, 50, 255}, 2, Stroke::Dashed}, {{200, 50, 50}, 3, Stroke::Dashed}, {{0, 255, 0}, 2, Stroke::Dashed},
    {{50, 243, 45}, 2, Stroke::Solid}, {{96, 96, 96}, 1, Stroke::Dashed},
};

const Pen& PenOf(LineStyle style) { return kPens[static_cast<int>(style)]; }

// A fit that spans no more than this is drawn so stretched that only its top shows, as an upright line.
constexpr double kThinFitSpan = 50;
constexpr double kThinFitScale = 2000;

constexpr double kSquareMargin = 0.1;
constexpr double kBarStart = 0.2;
constexpr double kBarEnd = 0.8;

// In pixels of the smallest screen.
constexpr int kClosestGridLines = 8;
constexpr int kXTickRise = 17;
constexpr int kYTickIndent = 8;
constexpr int kXLabelIndent = 3;

double FitAt(const LineFit& fit, double x) { return fit.Slope * x + fit.Intercept; }

}  // namespace

std::string ChartFormatTick(double value, double unit_step) {
  return fmt::format("{:.{}f}", value, unit_step >= 1 ? 0 : 1);
}

// The first value sets both ends. Values 10 and 30 on 200 pixels give a scale of 10; a single
// value leaves it at 0, which ToPixel takes to mean the middle of the area. Any scale set by other
// means is overwritten by the next call.
void Chart::Axis::Widen(double value, int pixels) {
  if (!std::isfinite(value)) return;
  Min = IsSet ? std::min(Min, value) : value;
  Max = IsSet ? std::max(Max, value) : value;
  IsSet = true;
  Scale = Span() > 0 ? pixels / Span() : 0;
}

/// Keeps the middle of the axis.
void Chart::Axis::Frame(double scale, int pixels) {
  // A span of 10 on 200 pixels at scale 10 has to show 20 units, so each end moves out by 5.
  const double growth = (pixels / scale - Span()) / 2;
  Min -= growth;
  Max += growth;
  Scale = scale;
}

Chart::Chart(Canvas& canvas, Rect area, ChartLook look) : canvas_(canvas), area_(area), look_(std::move(look)) {}

// Labels already queued are kept.
void Chart::ChartResetScales() { x_ = y_ = {}; }

void Chart::ChartScaleXFromValue(double value) { x_.Widen(value, area_.Width()); }

void Chart::ChartScaleYFromValue(double value) { y_.Widen(value, area_.Height()); }

void Chart::ChartScaleFromPoint(ChartPoint point) {
  ChartScaleXFromValue(point.X);
  ChartScaleYFromValue(point.Y);
}

void Chart::ChartScaleXFromFit(const LineFit& fit) {
  if (fit.Count < 1) return;
  ChartScaleXFromValue(fit.MinX);
  ChartScaleXFromValue(fit.MaxX);
}

void Chart::ChartScaleYFromFit(const LineFit& fit) {
  if (fit.Count < 1) return;
  ChartScaleYFromValue(fit.MinY);
  ChartScaleYFromValue(fit.MaxY);
  // The fitted line can end above or below all the data, and would then run out of the area.
  if (fit.Count > 1) {
    ChartScaleYFromValue(FitAt(fit, fit.MinX));
    ChartScaleYFromValue(FitAt(fit, fit.MaxX));
  }
  // Must stay last, because widening the axis recomputes the scale. Min and Max are untouched, so
  // the highest value remains at the top edge and everything lower falls 2000 pixels per unit
  // beneath it.
  if (y_.Span() > 0 && y_.Span() <= kThinFitSpan) y_.Scale = kThinFitScale;
}

void Chart::ChartScaleMakeSquare() {
  if (area_.IsEmpty()) return;
  // The axis with more units per pixel decides for both. Spans of 10 and 4 on 200 by 100 pixels
  // need 0.05 and 0.04; with the margin that makes 0.055, and the axes then show 11 and 5.5 units.
  const double units_per_pixel = std::max(x_.Span() / area_.Width(), y_.Span() / area_.Height()) * (1 + kSquareMargin);
  // Neither axis has a span, so there is no scale to derive, and the reciprocal below would divide
  // by zero.
  if (units_per_pixel <= 0) return;
  x_.Frame(1 / units_per_pixel, area_.Width());
  y_.Frame(1 / units_per_pixel, area_.Height());
}

ChartPoint Chart::Middle() const { return {(x_.Min + x_.Max) / 2, (y_.Min + y_.Max) / 2}; }

// Pixels count downwards, so y is measured from the axis's maximum.
PointF Chart::ToPixel(ChartPoint point) const {
  return {x_.Scale > 0 ? area_.Left + (point.X - x_.Min) * x_.Scale : area_.Centre().X,
          y_.Scale > 0 ? area_.Top + (y_.Max - point.Y) * y_.Scale : area_.Centre().Y};
}

void Chart::ChartDrawLine(PointF from, PointF to, LineStyle style) { canvas_.DrawLine(from, to, PenOf(style)); }

void Chart::ChartDrawLineValues(ChartPoint from, ChartPoint to, LineStyle style) {
  if (IsScaled()) ChartDrawLine(ToPixel(from), ToPixel(to), style);
}

void Chart::ChartDrawCurve(std::span<const ChartPoint> points, LineStyle style) {
  if (!IsScaled() || points.size() < 2) return;
  std::vector<PointF> pixels;
  pixels.reserve(points.size());
  for (const ChartPoint point : points) pixels.push_back(ToPixel(point));
  canvas_.DrawPolyline(pixels, PenOf(style));
}

void Chart::ChartDrawLineGraph(const LineFit& fit, LineStyle style) {
  std::vector<ChartPoint> points;
  for (int i = 0; i < fit.StoredCount(); ++i) points.push_back({fit.X[i], fit.Y[i]});
  ChartDrawCurve(points, style);
}

void Chart::ChartDrawTrend(const LineFit& fit, LineStyle style) {
  if (fit.Count < 2) return;
  ChartDrawLineValues({fit.MinX, FitAt(fit, fit.MinX)}, {fit.MaxX, FitAt(fit, fit.MaxX)}, style);
}

void Chart::ChartDrawTrendN(const LineFit& fit, LineStyle style) {
  if (fit.Count < 2) return;
  ChartDrawLineValues({x_.Min + 0.5, FitAt(fit, fit.MinX)}, {x_.Min + fit.Count + 0.5, FitAt(fit, fit.MaxX)}, style);
}

void Chart::ChartDrawBarChart(const LineFit& fit) {
  if (!IsScaled()) return;
  // All bars are equally wide, however their edges fall between the pixels.
  const int width = std::max(RoundToInt((kBarEnd - kBarStart) * x_.Scale), 1);
  // Bars are numbered from 1. At 20 pixels per unit, the first starts 24 pixels from the left edge
  // and is 12 wide.
  for (int number = 1; number <= fit.StoredCount(); ++number) {
    const PointF corner = ToPixel({x_.Min + number + kBarStart, fit.Y[number - 1]});
    // Judged by the upper left corner alone: a bar whose top lies above the area is left out, not
    // cut off.
    if (!area_.Grown(1).Contains(corner)) continue;
    const int left = TruncateToInt(corner.X);
    canvas_.Fill({left, TruncateToInt(corner.Y), left + width, area_.Bottom + 1}, kWhite);
  }
}

std::vector<Chart::Tick> Chart::TicksOn(const Axis& axis, ChartTicks ticks) const {
  // Zero when the axis has no span. The negated test below turns that away, along with NaN.
  const double spacing = ticks.Step * axis.Scale;
  if (!IsScaled() || !(spacing > 0)) return {};
  const double step = ticks.Step * std::ceil(kClosestGridLines * look_.LayoutScale / spacing);
  // Counts steps from Zero to the first line on the axis: with Zero at 0, a step of 500 and a
  // minimum of 1200 it is 3, the line at 1500.
  const double first = std::ceil((axis.Min - ticks.Zero) / step);
  // There is no use for more lines than pixels, and the limit ends the loop even if adding a step
  // no longer changes the value.
  const int most = std::max(area_.Width(), area_.Height());

  std::vector<Tick> result;
  for (int count = 0; count < most; ++count) {
    const double value = ticks.Zero + (first + count) * step;
    if (!(value <= axis.Max)) break;
    // On an axis from -10 to 10 with Zero at 0 and a step of 5, the lines at -10 and 10 get no
    // text.
    const bool has_room = value < axis.Max && (value >= ticks.Zero || value > axis.Min);
    // Divides by the step asked for, not the thinned one, because UnitStep belongs to that. With a
    // factor of 2 and a shown step of 1000, Step is 500 and the line at 1500 reads 3000.
    result.push_back({value, has_room ? ChartFormatTick(value * ticks.UnitStep / ticks.Step, ticks.UnitStep) : ""});
  }
  return result;
}

void Chart::ChartDrawXGrid(ChartTicks ticks) {
  for (const Tick& tick : TicksOn(x_, ticks)) {
    const int x = TruncateToInt(ToPixel({tick.Value, 0}).X);
    ChartDrawLine(Point{x, area_.Top}, Point{x, area_.Bottom}, LineStyle::Grid);
    AddLabel(Label::Kind::Tick, tick.Text, {x + 1, area_.Bottom - kXTickRise * look_.LayoutScale});
  }
}

void Chart::ChartDrawYGrid(ChartTicks ticks) {
  for (const Tick& tick : TicksOn(y_, ticks)) {
    const int y = TruncateToInt(ToPixel({0, tick.Value}).Y);
    // A scale stretched for a thin fit puts the lower lines beneath the area.
    if (y > area_.Bottom) continue;
    ChartDrawLine(Point{area_.Left, y}, Point{area_.Right, y}, LineStyle::Grid);
    AddLabel(Label::Kind::Tick, tick.Text, {area_.Left + kYTickIndent * look_.LayoutScale, y + 1});
  }
}

void Chart::ChartDrawLabel(std::string_view text, ChartPoint centre) {
  if (IsScaled()) AddCentredLabel(text, ToPixel(centre));
}

// Placed by pixels, so it works before either axis has a value.
void Chart::ChartDrawNoData() { AddCentredLabel(look_.NoDataText, area_.Centre()); }

void Chart::ChartDrawXLabel(std::string_view text) {
  const Size size = look_.AxisFont.Measure(text);
  AddLabel(Label::Kind::AxisName, text,
           {area_.Right - kXLabelIndent * look_.LayoutScale - size.Width, area_.Bottom - size.Height});
}

void Chart::ChartDrawYLabel(std::string_view text) { AddLabel(Label::Kind::AxisName, text, area_.TopLeft()); }

const Font& Chart::FontOf(Label::Kind kind) const {
  return kind == Label::Kind::AxisName ? look_.AxisFont : look_.TextFont;
}

// Ticks without room arrive with empty text and are dropped here. The cell is measured in the same
// font that Finish draws with.
void Chart::AddLabel(Label::Kind kind, std::string_view text, Point corner) {
  if (!text.empty()) labels_.push_back({kind, std::string(text), Rect::At(corner, FontOf(kind).Measure(text))});
}

/// Moved in where the edge would cut it.
void Chart::AddCentredLabel(std::string_view text, PointF centre) {
  const auto place = [](double middle, int length, int from, int to) {
    // Text 40 wide centred on 95 in an area from 0 to 100 would start at 75 and is moved to 60.
    // The lower bound is applied last, so text longer than the area starts at its left or top
    // edge.
    return std::max(std::min(TruncateToInt(middle - length / 2), to - length), from);
  };
  const Size size = look_.TextFont.Measure(text);
  AddLabel(
      Label::Kind::Data, text,
      {place(centre.X, size.Width, area_.Left, area_.Right), place(centre.Y, size.Height, area_.Top, area_.Bottom)});
}

void Chart::Finish() {
  std::vector<Label> shown;
  // Kinds sort as data, axis names, ticks, so every label a tick must give way to is placed before
  // it. Being stable, the sort keeps the order of adding within a kind.
  std::ranges::stable_sort(labels_, {}, &Label::What);
  for (Label& label : labels_) {
    const auto touches = [&](const Label& other) { return RectanglesOverlap(label.Cell.Grown(1), other.Cell); };
    const bool is_clear = label.Cell.Intersection(area_) == label.Cell && std::ranges::none_of(shown, touches);
    // Only ticks are dropped, either for touching a label already shown, with a pixel of
    // clearance, or for reaching outside the area. Data and axis names are drawn even where they
    // overlap.
    if (label.What == Label::Kind::Tick && !is_clear) continue;
    canvas_.DrawOpaqueText(label.Cell.TopLeft(), label.Text, FontOf(label.What), look_.Ink, look_.Background);
    shown.push_back(std::move(label));
  }
  // The loop has moved the shown labels out of the old list, so it is replaced; Labels() now gives
  // just those that were drawn.
  labels_ = std::move(shown);
}

}  // namespace orvane
