#pragma once

#include <array>
#include <cstdint>

namespace orvane {

/// A running weighted fit of y = Slope * x + Intercept. It sums every point and keeps the first kCapacity for charts.
/// The fields are in the order in which the persist file stores them.
struct LineFit {
  static constexpr int kCapacity = 1000;

  /// Forgets the points. The line stays until the next update.
  void Reset();
  /// A point that is not finite is ignored.
  void Update(double x, double y, double weight = 1);
  /// Adds a point whose x is its number, counted from 1.
  void UpdateY(double y);
  /// Works out the line from the sums; Update calls it.
  void Compute();
  void UpdateRmsError();

  /// How many entries of X, Y and Weights are in use.
  int StoredCount() const { return Count < 0 ? 0 : Count < kCapacity ? Count : kCapacity; }

  double SumXw = 0;
  double SumYw = 0;
  double SumXwSquared = 0;
  double SumXwYw = 0;
  std::int32_t Count = 0;
  double Slope = 0;
  double Intercept = 0;
  double ErrorSum = 0;
  double RmsError = 0;
  double LargestResidual = 0;
  double SumWeights = 0;
  double MaxY = 0;
  double MinY = 0;
  double MinX = 0;
  double MaxX = 0;
  double MidY = 0;  ///< The line's value in the middle of the x range.
  std::array<float, kCapacity> X{};
  std::array<float, kCapacity> Y{};
  std::array<float, kCapacity> Weights{};
};

}  // namespace orvane
