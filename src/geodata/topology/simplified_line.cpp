#include "geodata/topology/simplified_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane {
namespace {

struct Flat {
  double X;
  double Y;
};

/// The square of the distance from p to the segment a-b.
double SquaredDistance(Flat p, Flat a, Flat b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length = dx * dx + dy * dy;
  const double share = length > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length, 0.0, 1.0) : 0;
  const double x = a.X + share * dx - p.X, y = a.Y + share * dy - p.Y;
  return x * x + y * y;
}

}  // namespace

std::vector<GeoPoint> SimplifyLine(std::span<const GeoPoint> points, double tolerance) {
  if (points.size() < 3) return {points.begin(), points.end()};
  const double east = std::cos(points.front().Latitude * std::numbers::pi / 180);
  std::vector<Flat> flat;
  flat.reserve(points.size());
  for (const GeoPoint point : points) flat.push_back({point.Longitude * east, point.Latitude});

  // Douglas and Peucker's: keep the point farthest from the chord while it lies beyond the tolerance, and look
  // again on either side of it.
  std::vector<bool> kept(points.size());
  kept.front() = kept.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> pending{{0, points.size() - 1}};
  const double limit = tolerance * tolerance;
  while (!pending.empty()) {
    const auto [first, last] = pending.back();
    pending.pop_back();
    double farthest = limit;
    std::size_t chosen = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double distance = SquaredDistance(flat[i], flat[first], flat[last]);
      if (distance > farthest) {
        farthest = distance;
        chosen = i;
      }
    }
    if (chosen == 0) continue;
    kept[chosen] = true;
    pending.push_back({first, chosen});
    pending.push_back({chosen, last});
  }

  std::vector<GeoPoint> simplified;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept[i]) simplified.push_back(points[i]);
  }
  return simplified;
}

}  // namespace orvane
