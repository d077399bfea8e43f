/*
 * Spaces the trace's points and folds the fixes between them into altitude ranges. Record adds an
 * unforced fix as a new point only beyond ThinningDistance from the last one. When the trace fills
 * up, ThinPoints raises that distance and drops points, so later fixes are spaced more widely too.
 */
#include "glide/contest/contest_trace.h"

#include <algorithm>
#include <utility>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::size_t kThinnedCount = 240;
constexpr double kThinningGrowth = 1.25;
// The start of the flight and its newest points are never dropped.
constexpr std::size_t kKeptAtStart = 7;
constexpr std::size_t kKeptAtEnd = 2;

/// A point that stays takes over the lowest altitude met since the last one that stayed.
std::vector<ContestPoint> DropClosePoints(const std::vector<ContestPoint>& points, double distance) {
  // Needs at least seven points; ThinPoints calls this only with more than 240.
  std::vector<ContestPoint> kept(points.begin(), points.begin() + kKeptAtStart);
  int lowest = kept.back().MinAltitude;
  for (std::size_t i = kKeptAtStart; i < points.size(); ++i) {
    const ContestPoint& point = points[i];
    lowest = std::min(lowest, point.MinAltitude);
    if (i + kKeptAtEnd < points.size() && ComputeDistance(kept.back().Position, point.Position) < distance) continue;
    // The next minimum starts from this point's own, or one low point would spread down the rest
    // of the trace.
    kept.emplace_back(point).MinAltitude = std::exchange(lowest, point.MinAltitude);
  }
  return kept;
}

}  // namespace

void ContestTrace::Record(GeoPoint position, int altitude, int time, bool force) {
  if (force || Points.empty() || ComputeDistance(Points.back().Position, position) > ThinningDistance) {
    Points.push_back({position, altitude, altitude, time});
    if (Points.size() >= kCapacity) ThinPoints();
    return;
  }
  ContestPoint& last = Points.back();
  // Tested before the range widens, or no fix would lie outside it. Altitudes 900, 950, 920 keep
  // the time of the 950.
  if (altitude < last.MinAltitude || altitude > last.MaxAltitude) last.Time = time;
  last.MinAltitude = std::min(last.MinAltitude, altitude);
  last.MaxAltitude = std::max(last.MaxAltitude, altitude);
}

void ContestTrace::ThinPoints() {
  while (Points.size() > kThinnedCount) {
    ThinningDistance *= kThinningGrowth;
    Points = DropClosePoints(Points, ThinningDistance);
  }
}

}  // namespace orvane
