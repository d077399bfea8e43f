#pragma once

namespace orvane {

/// What a glide ratio holds until it has been measured.
constexpr double kUnknownGlideRatio = 1000;
/// What a glide ratio holds in level flight.
constexpr double kFlattestGlideRatio = 999;

/// Moves `previous` towards `sample` by the fraction `gain`.
constexpr double LowPassFilter(double previous, double sample, double gain) {
  return (1 - gain) * previous + gain * sample;
}

/// At least 1 in size; anything flatter than kFlattestGlideRatio, up or down, is that.
constexpr double ClampGlideRatio(double ratio) {
  if (ratio > kFlattestGlideRatio || ratio < -kFlattestGlideRatio) return kFlattestGlideRatio;
  if (ratio >= 0) return ratio < 1 ? 1 : ratio;
  return ratio > -1 ? -1 : ratio;
}

/// Filters the slope and not the ratio, which would pass through infinity between sinking and climbing.
constexpr double FilterGlideRatio(double previous, double distance, double height_lost, double gain) {
  constexpr double kLevelSlope = 0.001;
  if (distance == 0) return previous;
  const double slope = LowPassFilter(previous == 0 ? 0 : 1 / previous, height_lost / distance, gain);
  return slope > kLevelSlope || slope < -kLevelSlope ? ClampGlideRatio(1 / slope) : kFlattestGlideRatio;
}

}  // namespace orvane
