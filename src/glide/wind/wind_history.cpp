/*
 * Keeps a bounded list of wind measurements and averages them, by weight, into the wind for a time
 * and altitude. A new measurement forces a recalculation, while a change of altitude brings one
 * only when it is large enough, and gives a wind only if that differs noticeably from the last.
 * Winds are averaged as vectors, so bearings of 350 and 10 degrees give north and not south.
 */
#include "glide/wind/wind_history.h"

#include <algorithm>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kAgeLimit = 3600;
constexpr double kHeightLimit = 1000;
/// When the list is full, one step of quality makes up for this much age.
constexpr double kSecondsPerQuality = 600;

constexpr double kRecalculationHeight = 100;
constexpr double kNoticeableChange = 1;

/// `age` and `height` are fractions of their limits.
double Weight(double age, double height, int quality) {
  // A measurement made just now at the same altitude gets 100 by height and 200 by age. Half the
  // height limit leaves 60 of the 100, and an age of 180 s, a fraction of 0.05, leaves 95 of the
  // 200. A manual wind counts as quality 5 here.
  constexpr double kAgeKnee = 0.0025;
  const double by_height = RoundToInt(100 * (2 / (1 + height * height) - 1));
  const double by_age = RoundToInt(200 * kAgeKnee * (1 - age) / (age * age + kAgeKnee));
  return by_height * by_age * std::min(quality, kBestWindQuality);
}

struct WeightedSum {
  WindVector Sum;
  double Total = 0;

  void Add(WindVector wind, double weight) {
    Sum = {Sum.X + weight * wind.X, Sum.Y + weight * wind.Y};
    Total += weight;
  }
};

}  // namespace

WindVector WindVector::From(double speed, double bearing) {
  return {speed * std::cos(ToRadians(bearing)), speed * std::sin(ToRadians(bearing))};
}

double WindVector::Speed() const { return std::hypot(X, Y); }

double WindVector::Bearing() const { return X == 0 && Y == 0 ? 0 : WrapAngle360(ToDegrees(std::atan2(Y, X))); }

double VectorAngleDifference(WindVector a, WindVector b) { return WrapAngle180(a.Bearing() - b.Bearing()); }

void WindSampleList::AddMeasurement(const WindMeasurement& measurement) {
  if (measurements_.size() == kCapacity) {
    // Erasing in place keeps the list in the order of arrival, on which GetWeightedWind relies to
    // let later winds replace earlier ones.
    measurements_.erase(measurements_.begin() + FindLeastImportant(measurement.Time));
  }
  measurements_.push_back(measurement);
}

std::optional<WindVector> WindSampleList::GetWeightedWind(double time, double altitude) const {
  WeightedSum sum;
  double nearest = 1;
  bool overridden = false;
  for (const WindMeasurement& measurement : measurements_) {
    const double height = (altitude - measurement.Altitude) / kHeightLimit;
    // Measurement times are whole seconds, so the time is truncated too; one that was just added
    // then has age 0.
    const double age = std::abs(std::trunc(time) - measurement.Time) / kAgeLimit;
    if (!(std::abs(height) < 1 && age < 1)) continue;

    // A manual wind sweeps away all before it, and is itself swept away by the next estimate.
    const bool manual = measurement.Estimate.Quality == kManualWindQuality;
    // With an estimate 600 s old, a manual wind 300 s old and an estimate 60 s old, the second
    // clears the first and the third clears the second, so only the last counts. A manual wind
    // also wins a tie, and so replaces an estimate of the same second.
    if (manual ? age <= nearest : age < nearest) {
      if (manual || overridden) sum = {};
      overridden = manual;
      nearest = age;
    } else if (manual) {
      continue;
    }
    sum.Add(measurement.Estimate.Wind, Weight(age, height, measurement.Estimate.Quality));
  }
  // The total can be 0 even with measurements in range, since weights close to the limits round to
  // 0.
  if (sum.Total <= 0) return std::nullopt;
  return WindVector{sum.Sum.X / sum.Total, sum.Sum.Y / sum.Total};
}

std::optional<WindVector> WindSampleList::GetEstimatedWind(double altitude) const {
  WeightedSum sum;
  for (const WindMeasurement& measurement : measurements_) {
    const double height = (altitude - measurement.Altitude) / kHeightLimit;
    if (measurement.Estimate.Quality == kManualWindQuality || !(std::abs(height) < 1)) continue;
    // Age 0 gives all of them the same factor for age, so it cancels out of the mean.
    sum.Add(measurement.Estimate.Wind, Weight(0, height, measurement.Estimate.Quality));
  }
  if (sum.Total <= 0) return std::nullopt;
  return WindVector{sum.Sum.X / sum.Total, sum.Sum.Y / sum.Total};
}

int WindSampleList::FindLeastImportant(int time) const {
  int least = static_cast<int>(measurements_.size()) - 1;
  double highest = 0;
  for (int i = least; i >= 0; --i) {
    const WindMeasurement& measurement = measurements_[i];
    // The highest score is dropped. An estimate of quality 5 that is 1800 s old scores 3600 + 1800
    // - 3000 = 2400, and so outlives a fresh one of quality 1, which scores 3000.
    const double score = kAgeLimit + time - measurement.Time - kSecondsPerQuality * measurement.Estimate.Quality;
    if (score > highest) {
      highest = score;
      least = i;
    }
  }
  return least;
}

std::optional<WindVector> WindHistory::AddMeasurement(const WindEstimate& estimate, double time, double altitude) {
  samples_.AddMeasurement({estimate, TruncateToInt(time), altitude});
  return Recalculate(time, altitude, true);
}

std::optional<WindVector> WindHistory::UpdateAltitude(double time, double altitude) {
  if (std::abs(altitude - altitude_) <= kRecalculationHeight) return std::nullopt;
  return Recalculate(time, altitude, false);
}

std::optional<WindVector> WindHistory::GetWind(double time, double altitude) const {
  return samples_.GetWeightedWind(time, altitude);
}

std::optional<WindVector> WindHistory::GetWindOverFlight(double time, double altitude) const {
  if (const auto estimated = samples_.GetEstimatedWind(altitude)) return estimated;
  return GetWind(time, altitude);
}

std::optional<WindVector> WindHistory::Recalculate(double time, double altitude, bool force) {
  // Noted even when no wind is found, so UpdateAltitude does not try again until the altitude has
  // changed enough once more.
  altitude_ = altitude;
  const std::optional<WindVector> wind = GetWind(time, altitude);
  if (!wind) return std::nullopt;
  const double change = std::max(std::abs(wind->X - current_.X), std::abs(wind->Y - current_.Y));
  if (!force && change <= kNoticeableChange) return std::nullopt;

  // Kept even when the wind is too strong to publish, so the next change is measured from it.
  current_ = *wind;
  return wind->Speed() < kImplausibleWindSpeed ? wind : std::nullopt;
}

}  // namespace orvane
