#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "glide/polar/glide_polar.h"

namespace orvane {

// The values of the "Polar" setting: first the generic gliders, then the polar file, then the table of types.
constexpr int kStandardClassPolar = 2;
constexpr int kPolarFromFile = 6;
constexpr int kFirstBuiltInPolar = 7;

struct GenericGlider {
  std::string_view Name;
  PolarCoefficients Polar;
};

/// One glider for each competition class, by the value of the setting.
std::span<const GenericGlider> GenericGliders();

/// Nothing past the end of the table of types. Most rows are estimated from the type's published figures.
std::optional<std::string_view> GetBuiltInPolarName(int row);
std::optional<PolarCoefficients> LoadBuiltInPolar(int row);

}  // namespace orvane
