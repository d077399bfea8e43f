/*
 * Fits a line to points as they arrive, from running sums instead of stored points. Each Update
 * adds to the sums, has Compute refit the line, then measures the new point against it. RmsError
 * changes only when UpdateRmsError is called.
 */
#include "util/line_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

// Points that share one x leave a spread of rounding noise, which must not pass for a slope.
constexpr double kLeastRelativeSpread = 1e-12;

}  // namespace

void LineFit::Reset() {
  SumXw = SumYw = SumXwSquared = SumXwYw = SumWeights = 0;
  ErrorSum = RmsError = LargestResidual = 0;
  MaxY = MinY = MinX = MaxX = MidY = 0;
  Count = 0;
}

void LineFit::Update(double x, double y, double weight) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(weight)) return;

  const bool first = Count == 0;
  MinX = first ? x : std::min(MinX, x);
  MaxX = first ? x : std::max(MaxX, x);
  MinY = first ? y : std::min(MinY, y);
  MaxY = first ? y : std::max(MaxY, y);

  if (const int index = StoredCount(); index < kCapacity) {
    X[index] = static_cast<float>(x);
    Y[index] = static_cast<float>(y);
    Weights[index] = static_cast<float>(weight);
  }
  if (Count < std::numeric_limits<std::int32_t>::max()) ++Count;

  const double xw = x * weight;
  const double yw = y * weight;
  SumWeights += weight;
  SumXw += xw;
  SumYw += yw;
  SumXwSquared += xw * xw;
  SumXwYw += xw * yw;
  Compute();

  // Earlier residuals are not measured again when the line moves, so ErrorSum depends on the order
  // of the points.
  const double residual = y - (Slope * x + Intercept);
  ErrorSum += residual * residual * weight;
  if (std::abs(residual) > std::abs(LargestResidual)) LargestResidual = residual;
}

// Adding 1.0 makes the sum a double, which cannot overflow at the largest Count.
void LineFit::UpdateY(double y) { Update(Count + 1.0, y); }

void LineFit::Compute() {
  if (SumWeights == 0) return;
  const double spread = SumXwSquared * SumWeights - SumXw * SumXw;
  // The comparison is strict, so points that all have x = 0 also count as having no slope.
  const bool has_slope = std::abs(spread) > kLeastRelativeSpread * SumXw * SumXw;
  Slope = has_slope ? (SumXwYw * SumWeights - SumYw * SumXw) / spread : 0;
  Intercept = (SumYw - Slope * SumXw) / SumWeights;
  MidY = Intercept + Slope * (MaxX + MinX) / 2;
}

void LineFit::UpdateRmsError() { RmsError = SumWeights > 0 ? std::sqrt(ErrorSum / SumWeights) : 0; }

}  // namespace orvane
