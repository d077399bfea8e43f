#pragma once

#include <optional>
#include <vector>

namespace orvane {

/// In m/s, pointing to where the wind blows from: X to the north and Y to the east.
struct WindVector {
  double X = 0;
  double Y = 0;

  static WindVector From(double speed, double bearing);
  double Speed() const;
  double Bearing() const;
};

/// The turn from `b` to `a`, from -180 to 180 degrees.
double VectorAngleDifference(WindVector a, WindVector b);

/// Estimates have a quality from 1 to kBestWindQuality. A wind that the pilot sets outranks them.
inline constexpr int kBestWindQuality = 5;
inline constexpr int kManualWindQuality = 6;
/// A wind of this speed or more is taken for an error.
inline constexpr double kImplausibleWindSpeed = 30;

struct WindEstimate {
  WindVector Wind;
  int Quality = 0;
};

struct WindMeasurement {
  WindEstimate Estimate;
  int Time = 0;
  double Altitude = 0;
};

/// The measurements that matter most, in the order in which they were made.
class WindSampleList {
 public:
  static constexpr int kCapacity = 200;

  void AddMeasurement(const WindMeasurement& measurement);
  /// The mean by age, height and quality. Nothing when no measurement is within an hour and 1000 m.
  std::optional<WindVector> GetWeightedWind(double time, double altitude) const;
  /// The mean by height and quality of the estimates kept, however old. Nothing when none is within 1000 m.
  std::optional<WindVector> GetEstimatedWind(double altitude) const;
  /// The index of the one to drop for a new measurement.
  int FindLeastImportant(int time) const;

 private:
  std::vector<WindMeasurement> measurements_;
};

/// Follows the wind at the aircraft's altitude. Its updates return a wind when there is a new one to publish.
class WindHistory {
 public:
  std::optional<WindVector> AddMeasurement(const WindEstimate& estimate, double time, double altitude);
  std::optional<WindVector> UpdateAltitude(double time, double altitude);
  std::optional<WindVector> GetWind(double time, double altitude) const;
  /// What the estimates found at that altitude over the whole flight; without any, the wind at the time.
  std::optional<WindVector> GetWindOverFlight(double time, double altitude) const;

 private:
  std::optional<WindVector> Recalculate(double time, double altitude, bool force);

  WindSampleList samples_;
  WindVector current_;
  double altitude_ = 0;
};

}  // namespace orvane
