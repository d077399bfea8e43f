/*
 * Reduces lines, polygons and arcs to what matters within a box. Both clippers treat the box as
 * four edges and cut by one after another, each edge working on what the last has left. Locate
 * sorts shapes by their bounding box alone, so Crossing means only that a shape may reach the box.
 * Arcs become points by repeated halving, which stops early for parts beyond the box.
 */
#include "platform/clipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvane {
namespace {

/// Beyond this a double no longer tells pixels apart.
constexpr double kFarthest = 1e14;
constexpr double kCurveTolerance = 0.08;  // pixels

/// One side of the box.
struct Edge {
  double PointF::*Axis;
  double Limit;
  double Inwards;

  /// Negative outside.
  double Depth(PointF point) const { return (point.*Axis - Limit) * Inwards; }
  // Needs one point inside and one outside, or the divisor could be zero.
  PointF Crossing(PointF a, PointF b) const {
    PointF crossing = a + (b - a) * (Depth(a) / (Depth(a) - Depth(b)));
    // Rounding could leave the point just off the edge. Set exactly, its depth here is 0, which
    // counts as inside.
    crossing.*Axis = Limit;
    return crossing;
  }
};

std::array<Edge, 4> EdgesOf(Rect box) {
  const PointF first = box.TopLeft(), last = Point{box.Right, box.Bottom};
  return {{{&PointF::X, first.X, 1}, {&PointF::X, last.X, -1}, {&PointF::Y, first.Y, 1}, {&PointF::Y, last.Y, -1}}};
}

/// False when nothing is left.
bool ClipSegment(PointF& from, PointF& to, const std::array<Edge, 4>& edges) {
  // With a box from 0 to 10, the line from (-10, 5) to (30, 5) is first cut to start at (0, 5) by
  // the left edge, then to end at (10, 5) by the right.
  for (const Edge& edge : edges) {
    const bool from_outside = edge.Depth(from) < 0, to_outside = edge.Depth(to) < 0;
    if (from_outside && to_outside) return false;
    if (from_outside) from = edge.Crossing(from, to);
    if (to_outside) to = edge.Crossing(from, to);
  }
  return true;
}

double Distance(PointF a, PointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

struct Circle {
  PointF Centre;
  double Radius;

  PointF At(double bearing) const { return Centre + PointF(std::sin(bearing), -std::cos(bearing)) * Radius; }
};

/// Continues from the last point, halving the arc until its chord can stand for it.
void Subdivide(std::vector<PointF>& points, const Circle& circle, double from, double sweep, PointF end, Rect box) {
  const PointF start = points.back();
  // Never less than the true gap between arc and chord. Halving the sweep quarters it: at radius
  // 100 a quarter turn starts at about 30.8 and falls below the tolerance after five halvings,
  // giving 32 chords.
  const double bulge = circle.Radius * sweep * sweep / 8;
  // The arc stays within `bulge` of its chord, so a part wholly beyond one side can be a single
  // chord without showing.
  const bool unseen = std::max(start.X, end.X) + bulge < box.Left || std::min(start.X, end.X) - bulge > box.Right ||
                      std::max(start.Y, end.Y) + bulge < box.Top || std::min(start.Y, end.Y) - bulge > box.Bottom;
  if (unseen || bulge < kCurveTolerance) return points.push_back(end);
  const double middle = from + sweep / 2;
  Subdivide(points, circle, from, sweep / 2, circle.At(middle), box);
  Subdivide(points, circle, middle, sweep / 2, end, box);
}

bool IsPlausible(PointF point) { return std::abs(point.X) < kFarthest && std::abs(point.Y) < kFarthest; }

}  // namespace

Placement Locate(std::span<const PointF> points, Rect box) {
  // With no points these values stay, and the test after the loop gives Outside.
  PointF low(kFarthest, kFarthest), high(-kFarthest, -kFarthest);
  for (const PointF point : points) {
    if (!IsPlausible(point)) return Placement::Outside;
    low = {std::min(low.X, point.X), std::min(low.Y, point.Y)};
    high = {std::max(high.X, point.X), std::max(high.Y, point.Y)};
  }
  if (high.X < box.Left || low.X > box.Right || high.Y < box.Top || low.Y > box.Bottom) return Placement::Outside;
  return box.Contains(low) && box.Contains(high) ? Placement::Inside : Placement::Crossing;
}

std::vector<PointF> ClipPolygonToBox(std::span<const PointF> points, Rect box) {
  std::vector<PointF> polygon(points.begin(), points.end()), kept;
  for (const Edge& edge : EdgesOf(box)) {
    if (polygon.empty()) break;
    PointF previous = polygon.back();
    for (const PointF point : polygon) {
      const bool inside = edge.Depth(point) >= 0;
      if (inside != (edge.Depth(previous) >= 0)) kept.push_back(edge.Crossing(previous, point));
      if (inside) kept.push_back(point);
      previous = point;
    }
    polygon.swap(kept);
    kept.clear();
  }
  return polygon;
}

std::vector<PolylinePiece> ClipPolylineToBox(std::span<const PointF> points, bool closed, Rect box) {
  const std::array<Edge, 4> edges = EdgesOf(box);
  std::vector<PolylinePiece> pieces;
  double travelled = 0;
  for (std::size_t i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
    const PointF start = points[i], end = points[(i + 1) % points.size()];
    if (PointF from = start, to = end; ClipSegment(from, to, edges)) {
      // A start other than the last kept point means that the line was outside in between, so a
      // new piece begins.
      if (pieces.empty() || pieces.back().Points.back() != from) {
        pieces.push_back({travelled + Distance(start, from), {from}});
      }
      pieces.back().Points.push_back(to);
    }
    // The uncut length, so that hidden stretches count towards the next piece's distance.
    travelled += Distance(start, end);
  }
  return pieces;
}

void AppendArc(std::vector<PointF>& points, PointF centre, double radius, double from, double sweep, Rect box) {
  // The radius test is negated so that NaN is refused too. Nothing is added then.
  if (!IsPlausible(centre) || !(radius >= 0 && radius < kFarthest) || !std::isfinite(from + sweep)) return;
  const Circle circle{centre, radius};
  // Without this split, a whole circle of radius 0.01 would pass the tolerance at once and shrink
  // to a point.
  const int quarters = std::max(1, static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2))));
  const double step = sweep / quarters;
  points.push_back(circle.At(from));
  for (int i = 0; i < quarters; ++i) {
    Subdivide(points, circle, from + i * step, step, circle.At(from + (i + 1) * step), box);
  }
}

}  // namespace orvane
