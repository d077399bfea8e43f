#pragma once

#include <array>
#include <optional>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

/// What a trace may hold. Within these limits the searches cannot overflow.
constexpr bool IsContestAltitude(double altitude) { return altitude >= -100'000 && altitude <= 100'000; }
constexpr bool IsContestTime(double time) { return time >= 0 && time <= 1e9; }

/// A point of the trace. It stands for the fixes from here to the next point.
struct ContestPoint {
  GeoPoint Position;
  int MinAltitude = 0;
  int MaxAltitude = 0;
  int Time = 0;
};

/// The flight so far, thinned so that it always has fewer than kCapacity points.
struct ContestTrace {
  static constexpr int kCapacity = 300;
  static constexpr int kNoStartAltitude = 100'000;
  static constexpr double kFirstThinningDistance = 500;

  std::vector<ContestPoint> Points;
  int LowestStartAltitude = kNoStartAltitude;
  int StartTime = 0;
  double WaypointBearing = 0;  ///< The direction of a predicted final glide.
  double ThinningDistance = kFirstThinningDistance;

  /// Adds a point when the fix is far enough from the last one or `force` is set; else widens the last one.
  void Record(GeoPoint position, int altitude, int time, bool force);

 private:
  void ThinPoints();
};

struct ContestResult {
  using Route = std::array<GeoPoint, 7>;

  Route Points;  ///< A route of fewer points repeats some.
  bool Valid = false;
  bool Finished = false;  ///< False when the score counts on a glide that is still to be flown.
  double Distance = 0;
  int Time = 0;
  double Score = 0;
  /// The far end, from the route's last point, of that glide. It is not kept over a restart.
  std::optional<GeoPoint> PredictedEnd;
};

/// All that outlasts a run.
struct ContestState {
  ContestResult Triangle;
  ContestResult Sprint;
  ContestResult Classic;
  ContestTrace Trace;
};

}  // namespace orvane
