#include "glide/wind/circling_wind.h"

#include <algorithm>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

/// A circle of this many samples is too wide to be a thermal turn.
constexpr std::size_t kTooManySamples = 49;
constexpr double kLongestSampleSpacing = 2;
/// The first circles of a climb are for centring, so each of them loses quality.
constexpr int kSettledCircle = 3;

using Samples = std::vector<CirclingSample>;

struct Extremes {
  int Fastest = 0;
  int Slowest = 0;
};

/// Weighs the whole circle against each sample, so that one noisy fix cannot pass for the peak.
Extremes FindExtremes(const Samples& samples) {
  const int count = static_cast<int>(samples.size());
  std::vector<double> speed_elsewhere(count);
  for (int candidate = 0; candidate < count; ++candidate) {
    for (int offset = 1; offset < count; ++offset) {
      speed_elsewhere[candidate] += samples[(candidate + offset) % count].Speed * std::min(offset, count - offset);
    }
  }
  const auto first = speed_elsewhere.begin();
  return {static_cast<int>(std::min_element(first, speed_elsewhere.end()) - first),
          static_cast<int>(std::max_element(first, speed_elsewhere.end()) - first)};
}

/// The root mean square by which the speeds miss those of a steady turn in this wind.
double Residual(const Samples& samples, int fastest, double wind_speed) {
  const int count = static_cast<int>(samples.size());
  double airspeed = 0;
  for (const CirclingSample& sample : samples) airspeed += sample.Speed / count;

  double squares = 0;
  for (int i = 0; i < count; ++i) {
    const double angle = ToRadians(360.0 * (i - fastest) / count);
    const double miss =
        std::hypot(wind_speed + airspeed * std::cos(angle), airspeed * std::sin(angle)) - samples[i].Speed;
    squares += miss * miss;
  }
  return std::sqrt(squares / count);
}

}  // namespace

void CirclingWindAnalyser::SetCirclingMode(bool circling) {
  *this = {};
  active_ = circling;
}

std::optional<WindEstimate> CirclingWindAnalyser::AddSample(const CirclingSample& sample) {
  if (!active_) return std::nullopt;

  const int track = TruncateToInt(WrapAngle360(sample.Track));
  if (last_track_) turn_sum_ += std::abs(RoundToInt(WrapAngle180(track - *last_track_)));
  last_track_ = track;
  if (samples_.size() < kTooManySamples) samples_.push_back(sample);
  if (turn_sum_ < 360) return std::nullopt;

  ++circle_count_;
  turn_sum_ = 0;
  const std::optional<WindEstimate> estimate = EvaluateCircle();
  samples_.clear();
  return estimate;
}

std::optional<WindEstimate> CirclingWindAnalyser::EvaluateCircle() const {
  const double duration = samples_.back().Time - samples_.front().Time;
  if (samples_.size() >= kTooManySamples || duration > kLongestSampleSpacing * (samples_.size() - 1)) {
    return std::nullopt;
  }

  const Extremes extremes = FindExtremes(samples_);
  const CirclingSample& fastest = samples_[extremes.Fastest];
  const double speed = (fastest.Speed - samples_[extremes.Slowest].Speed) / 2;

  const double residual = Residual(samples_, extremes.Fastest, speed);
  const double error = speed > 1 ? 3 * residual / speed : residual;
  const int quality = kBestWindQuality - RoundToInt(error) - std::max(0, kSettledCircle - circle_count_);
  if (quality < 1 || !(std::abs(speed) < kImplausibleWindSpeed)) return std::nullopt;
  return WindEstimate{WindVector::From(speed, ReciprocalBearing(fastest.Track)), quality};
}

}  // namespace orvane
