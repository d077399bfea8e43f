#pragma once

#include <optional>
#include <vector>

#include "glide/wind/wind_history.h"

namespace orvane {

struct ZigZagSample {
  double Time = 0;
  double TrueAirspeed = 0;
  double GroundSpeed = 0;
  double Track = 0;
};

/// What decides whether a sample is used, and how good the result is.
struct ZigZagConditions {
  bool Flying = true;
  bool Circling = false;
  double TurnRate = 0;
  double LoadFactor = 1;
  double MinSinkSpeed = 0;
};

/// Solves the wind triangle over the last samples of steady flight on different tracks.
class ZigZagWindState {
 public:
  /// An estimate only when `current`, the wind in use, fits the samples badly and another fits them better.
  std::optional<WindEstimate> EstimateZigZagWind(const ZigZagSample& sample, const ZigZagConditions& conditions,
                                                 WindVector current);

 private:
  bool AcceptZigZagSample(const ZigZagSample& sample, const ZigZagConditions& conditions);
  void Store(const ZigZagSample& sample);

  std::vector<ZigZagSample> samples_;  // Oldest first.
  std::optional<double> estimate_time_;
  std::optional<double> check_time_;
  double accepted_track_ = 0;
};

}  // namespace orvane
