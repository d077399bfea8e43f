#pragma once

#include <array>
#include <cstdint>
#include <numbers>

#include "platform/pixels.h"
#include "util/geo_point.h"

// Angles are in degrees, clockwise from north; distances are in metres.

namespace orvane {

inline constexpr double kEarthRadius = 6371000;

constexpr double ToRadians(double degrees) { return degrees * (std::numbers::pi / 180); }
constexpr double ToDegrees(double radians) { return radians * (180 / std::numbers::pi); }

/// Into [0, 360). An angle that is not finite gives 0.
double WrapAngle360(double angle);
/// Into [-180, 180]. An angle that is not finite gives 0.
double WrapAngle180(double angle);
double ReciprocalBearing(double bearing);

/// Whether `angle` lies on the clockwise arc from `start` to `end`, both included.
bool IsAngleInRange(double start, double end, double angle);
/// Half-way along the clockwise arc. The result is not wrapped: 350 and 10 give 360.
double MidwayAngle(double from, double to);
/// The direction that halves the outside of a turn between two legs.
double BisectorBearing(double inbound, double outbound);

struct DistanceBearing {
  double Distance = 0;
  double Bearing = 0;
};

/// Along the great circle. The bearing of two equal positions is 0.
DistanceBearing ComputeDistanceBearing(GeoPoint from, GeoPoint to);
/// The two halves of ComputeDistanceBearing, for callers that need only one.
double ComputeDistance(GeoPoint from, GeoPoint to);
double ComputeBearing(GeoPoint from, GeoPoint to);

/// The end of a great-circle leg, with its longitude in [-180, 180]. A negative distance goes backwards.
GeoPoint ProjectPositionOnSphere(GeoPoint from, double bearing, double distance);

/// In the stereographic projection around `from`, on which team codes are defined.
DistanceBearing FastDistanceBearing(GeoPoint from, GeoPoint to);

/// Halves go up. Values beyond the range of int stop at its ends, and NaN gives 0.
int RoundToInt(double value);
/// Towards zero, with the same protection: a cast that is safe for any value.
int TruncateToInt(double value);
std::uint32_t IntegerSqrt(std::uint32_t value);

/// Rectangles that only touch do not overlap.
constexpr bool RectanglesOverlap(const Rect& a, const Rect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

/// Sines and cosines in steps of 1/4096 of a turn, for drawing.
struct FastTrigTables {
  static constexpr int kSteps = 4096;
  static constexpr int kScale = 1024;

  /// The one set of tables, which never changes. Any thread may read it.
  static const FastTrigTables& Get();
  static int Index(double angle);

  std::array<double, kSteps> Sine;
  std::array<double, kSteps> Cosine;
  std::array<double, kSteps> InverseCosine;
  std::array<int, kSteps> ScaledSine;    ///< Times kScale.
  std::array<int, kSteps> ScaledCosine;  ///< Times kScale.
};

/// Rotations about the origin from the tables; clockwise on a screen, where Y grows downwards.
PointF RotatePoint(PointF point, double angle);
Point RotateIntPoint(Point point, double angle);
/// Rotates, then moves by `offset`.
Point RotateShiftPoint(Point point, double angle, Point offset);

}  // namespace orvane
