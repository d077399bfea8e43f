#pragma once

#include <optional>
#include <vector>

#include "glide/wind/wind_history.h"

namespace orvane {

struct CirclingSample {
  double Time = 0;
  double Speed = 0;  ///< Over the ground.
  double Track = 0;
};

/// Finds the wind from how the ground speed swings around each circle.
class CirclingWindAnalyser {
 public:
  /// Starts afresh. Samples are taken only while circling.
  void SetCirclingMode(bool circling);
  /// An estimate when the sample completes a circle that was flown well enough.
  std::optional<WindEstimate> AddSample(const CirclingSample& sample);

 private:
  std::optional<WindEstimate> EvaluateCircle() const;

  bool active_ = false;
  int circle_count_ = 0;
  int turn_sum_ = 0;
  std::optional<int> last_track_;
  std::vector<CirclingSample> samples_;
};

}  // namespace orvane
