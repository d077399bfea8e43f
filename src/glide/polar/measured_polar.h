#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "glide/polar/glide_polar.h"

namespace orvane {

class LineReader;

constexpr double kKmhPerMetrePerSecond = 3.6;

struct PolarPoint {
  double SpeedKmh = 0;
  double Sink = 0;  ///< negative
};

/// A polar as polar files give it: three points, flown at one mass.
struct MeasuredPolar {
  double Mass = 0;  ///< dry, with the pilot
  double MaxBallast = 0;
  std::array<PolarPoint, 3> Points;
};

/// The parabola through the points. Nothing unless a glider could have it: it must curve downwards and sink at every
/// speed.
std::optional<PolarCoefficients> SolvePolarCoefficients(const MeasuredPolar& measured);

/// From a polar file's bytes. Nothing unless its first line of data holds eight usable numbers.
std::optional<PolarCoefficients> ParseWinPilotPolar(std::string_view bytes);
std::optional<PolarCoefficients> ParseWinPilotPolar(LineReader& reader);

}  // namespace orvane
