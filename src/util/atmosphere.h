#pragma once

// The standard atmosphere. Altitudes are in metres, static pressure in Pa and QNH in hPa.
// Results stay finite for pressures below zero and for altitudes above the top of the model.

namespace orvane {

inline constexpr double kStandardQnh = 1013.25;

double StaticPressureToQnhAltitude(double pressure, double qnh);
double PressureAltitudeToQnhAltitude(double pressure_altitude, double qnh);

/// The QNH with which the altimeter, now showing `indicated_altitude` on `qnh`, would show `known_altitude`.
double ComputeQnh(double indicated_altitude, double known_altitude, double qnh);

/// True airspeed divided by indicated airspeed.
double DensityRatioForAltitude(double altitude);

}  // namespace orvane
