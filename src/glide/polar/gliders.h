#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "glide/polar/glide_polar.h"

namespace orvane {

// The values of the "Polar" setting: first the generic gliders, then the polar file, then the table of types.
constexpr int kStandardClassPolar = 2;
constexpr int kPolarFromFile = 6;
constexpr int kFirstBuiltInPolar = 7;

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

struct BuiltInPolarEntry {
  std::string_view Name;
  MeasuredPolar Polar;
};

struct GenericGlider {
  std::string_view Name;
  PolarCoefficients Polar;
};

/// One glider for each competition class, by the value of the setting.
std::span<const GenericGlider> GenericGliders();

/// Nothing past the end of the table of types.
std::optional<std::string_view> GetBuiltInPolarName(int row);
std::optional<PolarCoefficients> LoadBuiltInPolar(int row);

/// The parabola through the points. Nothing unless it is one that a glider could have: it must sink at every speed,
/// and least at some speed above 0.
std::optional<PolarCoefficients> SolvePolarCoefficients(const MeasuredPolar& measured);

/// From a polar file's bytes. Nothing unless its first line of data holds eight usable numbers.
std::optional<PolarCoefficients> ParseWinPilotPolar(std::string_view bytes);

}  // namespace orvane
