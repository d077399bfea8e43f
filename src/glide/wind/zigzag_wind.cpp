#include "glide/wind/zigzag_wind.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::size_t kSampleCount = 20;
constexpr double kSampleLife = 600;
constexpr double kEstimateInterval = 20;

// A sample is taken in steady flight, and either some time after the last one or on another track.
constexpr double kMaxTurnRate = 20;
constexpr double kMinAirspeedShare = 0.8;
constexpr double kMinGroundSpeed = 2.5;
constexpr double kMaxLoadDeviation = 0.3;
constexpr double kSampleInterval = 4;
constexpr double kTrackChange = 10;

/// The wind in use stands unless it misses the airspeed by this many m/s.
constexpr double kMinAirspeedError = 0.5;

constexpr double kSpeedStep = 0.5;
constexpr int kLastSpeedIndex = 40;
constexpr int kDirectionStep = 10;

using Samples = std::vector<ZigZagSample>;

double IndexToWindSpeed(int index) { return index * kSpeedStep; }

/// The angle between the extreme tracks.
double ZigZagTrackSpread(const Samples& samples) {
  WindVector sum;
  for (const ZigZagSample& sample : samples) {
    const WindVector unit = WindVector::From(1, sample.Track);
    sum = {sum.X + unit.X, sum.Y + unit.Y};
  }
  double left = 0;
  double right = 0;
  for (const ZigZagSample& sample : samples) {
    const double deviation = VectorAngleDifference(WindVector::From(1, sample.Track), sum);
    left = std::min(left, deviation);
    right = std::max(right, deviation);
  }
  return right - left;
}

/// By how many thousandths the airspeed that this wind implies misses the measured one.
double ZigZagSampleError(const ZigZagSample& sample, WindVector wind) {
  const WindVector ground = WindVector::From(sample.GroundSpeed, sample.Track);
  const double implied = std::hypot(ground.X + wind.X, ground.Y + wind.Y);
  return std::trunc(1000 * std::abs(sample.TrueAirspeed - implied) / sample.TrueAirspeed);
}

/// A wind of this speed closes the sample's triangle when it comes from this angle to either side of dead astern.
std::optional<double> ComputeZigZagSample(const ZigZagSample& sample, double wind_speed) {
  const double wind = wind_speed / sample.TrueAirspeed;
  const double ground = sample.GroundSpeed / sample.TrueAirspeed;
  if (ground + wind < 1 || wind > std::max(ground, 1.0)) return std::nullopt;
  if (wind == 0) return 0;
  const double cosine = (ground * ground + wind * wind - 1) / (2 * ground * wind);
  if (std::abs(cosine) > 1) return std::nullopt;
  return ToDegrees(std::acos(cosine));
}

/// Nothing when no sample allows a wind of this speed.
std::optional<double> FindBestWindDirection(const Samples& samples, double wind_speed) {
  std::vector<double> misfits;
  for (const ZigZagSample& sample : samples) {
    const std::optional<double> angle = ComputeZigZagSample(sample, wind_speed);
    if (!angle) continue;
    misfits.resize(360 / kDirectionStep);
    for (std::size_t i = 0; i < misfits.size(); ++i) {
      const double off_astern = WrapAngle180(1.0 * i * kDirectionStep - sample.Track - 180);
      const double miss = std::abs(off_astern) - *angle;
      misfits[i] += miss * miss;
    }
  }
  if (misfits.empty()) return std::nullopt;
  return kDirectionStep * (std::min_element(misfits.begin(), misfits.end()) - misfits.begin());
}

/// Looks for the wind with the lowest score, starting from the one in use.
class WindSearch {
 public:
  WindSearch(const Samples& samples, WindVector current) : samples_(samples) {
    TryZigZagWind(current.Speed(), current.Bearing());
  }

  WindVector Wind() const { return WindVector::From(speed_, bearing_); }
  double ErrorPercent() const { return score_ / 10.0; }

  /// Whether it found a better wind. All speeds are tried, since those near a wrong one may fit no better.
  bool Run() {
    const int first_score = score_;
    for (int index = 0; index <= kLastSpeedIndex; ++index) SearchZigZagDirection(IndexToWindSpeed(index));
    return score_ < first_score;
  }

 private:
  void SearchZigZagDirection(double speed) {
    if (const std::optional<double> bearing = FindBestWindDirection(samples_, speed)) TryZigZagWind(speed, *bearing);
    TryZigZagWind(speed, bearing_);
  }

  void TryZigZagWind(double speed, double bearing) {
    const WindVector wind = WindVector::From(speed, bearing);
    double errors = 0;
    for (const ZigZagSample& sample : samples_) errors += ZigZagSampleError(sample, wind);
    const int score = TruncateToInt(errors / samples_.size());
    if (score >= score_) return;
    score_ = score;
    speed_ = speed;
    bearing_ = bearing;
  }

  const Samples& samples_;
  int score_ = std::numeric_limits<int>::max();
  double speed_ = 0;
  double bearing_ = 0;
};

bool IsSteady(const ZigZagSample& sample, const ZigZagConditions& conditions) {
  return conditions.Flying && std::abs(conditions.TurnRate) <= kMaxTurnRate && sample.TrueAirspeed > 0 &&
         sample.TrueAirspeed >= kMinAirspeedShare * conditions.MinSinkSpeed && sample.GroundSpeed >= kMinGroundSpeed &&
         std::abs(conditions.LoadFactor - 1) <= kMaxLoadDeviation;
}

/// False after the clock has gone back.
bool IsWithin(double time, std::optional<double> since, double interval) {
  return since && time >= *since && time - *since < interval;
}

}  // namespace

std::optional<WindEstimate> ZigZagWindState::EstimateZigZagWind(const ZigZagSample& sample,
                                                                const ZigZagConditions& conditions,
                                                                WindVector current) {
  if (!AcceptZigZagSample(sample, conditions)) return std::nullopt;
  Store(sample);
  if (samples_.size() < kSampleCount || IsWithin(sample.Time, estimate_time_, kEstimateInterval)) return std::nullopt;

  // The worse the wind in use fits, the less variety of tracks it takes to replace it.
  WindSearch search(samples_, current);
  const double error = search.ErrorPercent();
  const double spread_needed = 10 + 30 / (1 + error * error / 30);
  if (ZigZagTrackSpread(samples_) < spread_needed || error * sample.TrueAirspeed / 100 < kMinAirspeedError) {
    return std::nullopt;
  }
  if (!search.Run()) return std::nullopt;

  estimate_time_ = sample.Time;
  const int quality = kBestWindQuality - RoundToInt(search.ErrorPercent() / 2);
  return WindEstimate{search.Wind(), std::max(1, conditions.Circling ? quality / 2 : quality)};
}

bool ZigZagWindState::AcceptZigZagSample(const ZigZagSample& sample, const ZigZagConditions& conditions) {
  const bool steady = IsSteady(sample, conditions);
  const bool same_track = std::abs(WrapAngle180(sample.Track - accepted_track_)) < kTrackChange;
  if (steady && same_track && IsWithin(sample.Time, check_time_, kSampleInterval)) return false;
  check_time_ = sample.Time;
  if (steady) accepted_track_ = sample.Track;
  return steady;
}

void ZigZagWindState::Store(const ZigZagSample& sample) {
  std::erase_if(samples_, [&](const ZigZagSample& old) {
    return old.Time > sample.Time || sample.Time - old.Time > kSampleLife;
  });
  if (samples_.size() == kSampleCount) samples_.erase(samples_.begin());
  samples_.push_back(sample);
}

}  // namespace orvane
