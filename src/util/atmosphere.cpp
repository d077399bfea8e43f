/*
 * Relates altitude to static pressure with one power law and its inverse, and moves between QNH
 * settings by shifting the pressure before the law is applied.
 */
#include "util/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

// altitude = kTopOfAtmosphere - kPressureScale * pressure ^ kPressureExponent
constexpr double kTopOfAtmosphere = 44330.8;
constexpr double kPressureScale = 4946.54;
constexpr double kPressureExponent = 0.190263;

// density = (depth * kDensityScale) ^ kDensityExponent
constexpr double kDensityScale = 2.3659399287852082e-05;
constexpr double kDensityExponent = 4.255880562967881;
constexpr double kSeaLevelDensity = 1.225;  // kg/m³

constexpr double kPascalsPerHectopascal = 100;

// At least 1 m, because pow gives NaN for a negative base with a fractional exponent, and a zero
// depth would make the density ratio infinite.
double DepthBelowTop(double altitude) { return std::max(kTopOfAtmosphere - altitude, 1.0); }

double StandardPressure(double altitude) {
  return std::pow(DepthBelowTop(altitude) / kPressureScale, 1 / kPressureExponent);
}

}  // namespace

double StaticPressureToQnhAltitude(double pressure, double qnh) {
  // A QNH of 1023.25 takes 1000 Pa off, so the same static pressure reads as a higher altitude.
  const double standard_pressure = pressure - (qnh - kStandardQnh) * kPascalsPerHectopascal;
  return kTopOfAtmosphere - kPressureScale * std::pow(std::max(standard_pressure, 0.0), kPressureExponent);
}

double PressureAltitudeToQnhAltitude(double pressure_altitude, double qnh) {
  return StaticPressureToQnhAltitude(StandardPressure(pressure_altitude), qnh);
}

double ComputeQnh(double indicated_altitude, double known_altitude, double qnh) {
  // Showing too low means too high a standard pressure, so the QNH rises.
  return qnh + (StandardPressure(indicated_altitude) - StandardPressure(known_altitude)) / kPascalsPerHectopascal;
}

double DensityRatioForAltitude(double altitude) {
  return std::sqrt(kSeaLevelDensity / std::pow(DepthBelowTop(altitude) * kDensityScale, kDensityExponent));
}

}  // namespace orvane
