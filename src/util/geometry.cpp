/*
 * Works out bearings, distances and leg ends on a sphere, and rotates pixels for drawing. LookFrom
 * resolves one position into directions seen from another, and ComputeBearing and
 * FastDistanceBearing both take their bearing from it through BearingOf. The rotations look up
 * sines and cosines in one shared set of tables, filled at first use and only read after that.
 */
#include "util/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

// The least length that has a direction, and the least divisor. BearingOf gets parts of a unit
// sphere from ComputeBearing, where 1e-8 is about 6 cm on the ground, but metres from
// FastDistanceBearing.
constexpr double kNegligible = 1e-8;

// Not twice kEarthRadius; team codes are exchanged with other pilots, so it has to stay as it is.
constexpr double kStereographicDiameter = 12733426;

double Square(double value) { return value * value; }

// East goes first in atan2, so the angle runs clockwise from north: east 1 and north 0 give 90,
// and due west gives -90, which wraps to 270.
double BearingOf(double east, double north) {
  if (std::abs(east) <= kNegligible && std::abs(north) <= kNegligible) return 0;
  return WrapAngle360(ToDegrees(std::atan2(east, north)));
}

// Where one position lies as seen from another, on a sphere of radius 1.
struct LocalVector {
  double East;
  double North;
  double Up;
};

LocalVector LookFrom(GeoPoint from, GeoPoint to) {
  const double from_latitude = ToRadians(from.Latitude);
  const double to_latitude = ToRadians(to.Latitude);
  const double longitude_step = ToRadians(to.Longitude - from.Longitude);
  const double sin_from = std::sin(from_latitude), cos_from = std::cos(from_latitude);
  const double sin_to = std::sin(to_latitude), cos_to = std::cos(to_latitude);
  const double outwards = cos_to * std::cos(longitude_step);
  return {cos_to * std::sin(longitude_step), cos_from * sin_to - sin_from * outwards,
          sin_from * sin_to + cos_from * outwards};
}

FastTrigTables FillTrigTables() {
  FastTrigTables tables;
  for (int i = 0; i < FastTrigTables::kSteps; ++i) {
    const double angle = 2 * std::numbers::pi * i / FastTrigTables::kSteps;
    const double sine = std::sin(angle), cosine = std::cos(angle);
    tables.Sine[i] = sine;
    tables.Cosine[i] = cosine;
    // The cosine of a quarter turn is almost 0; holding its size at 1e-8 or more keeps the inverse
    // within 1e8, with its sign.
    tables.InverseCosine[i] = 1 / std::copysign(std::max(std::abs(cosine), kNegligible), cosine);
    tables.ScaledSine[i] = RoundToInt(sine * FastTrigTables::kScale);
    tables.ScaledCosine[i] = RoundToInt(cosine * FastTrigTables::kScale);
  }
  return tables;
}

}  // namespace

double WrapAngle360(double angle) {
  if (angle >= 0 && angle < 360) return angle;
  if (!std::isfinite(angle)) return 0;
  // The second step also catches a tiny negative angle, whose sum with 360 rounds to 360.
  return std::fmod(std::fmod(angle, 360) + 360, 360);
}

double WrapAngle180(double angle) {
  if (angle >= -180 && angle <= 180) return angle;
  if (!std::isfinite(angle)) return 0;
  angle = std::fmod(angle, 360);
  return angle > 180 ? angle - 360 : angle < -180 ? angle + 360 : angle;
}

double ReciprocalBearing(double bearing) { return WrapAngle360(bearing + 180); }

bool IsAngleInRange(double start, double end, double angle) {
  start = WrapAngle360(start);
  end = WrapAngle360(end);
  angle = WrapAngle360(angle);
  // An arc whose end is below its start passes through north: 350 to 10 takes in both 355 and 5.
  return end >= start ? angle >= start && angle <= end : angle >= start || angle <= end;
}

double MidwayAngle(double from, double to) {
  from = WrapAngle360(from);
  to = WrapAngle360(to);
  return (from + to + (to < from ? 360 : 0)) / 2;
}

double BisectorBearing(double inbound, double outbound) {
  const double back = ReciprocalBearing(inbound);
  const double middle = (back + outbound) / 2;
  // Inbound 0 and outbound 90 have their middle at 135, inside the turn, so it is reversed to 315.
  // Inbound 90 and outbound 0 also give 135, but there the two are 270 apart and the middle is
  // already outside.
  return std::abs(back - outbound) >= 180 ? middle : ReciprocalBearing(middle);
}

DistanceBearing ComputeDistanceBearing(GeoPoint from, GeoPoint to) {
  return {ComputeDistance(from, to), ComputeBearing(from, to)};
}

double ComputeDistance(GeoPoint from, GeoPoint to) {
  const double haversine = Square(std::sin(ToRadians(to.Latitude - from.Latitude) / 2)) +
                           std::cos(ToRadians(from.Latitude)) * std::cos(ToRadians(to.Latitude)) *
                               Square(std::sin(ToRadians(to.Longitude - from.Longitude) / 2));
  // Rounding can carry the sum just past 1 for opposite positions, where asin would give NaN.
  return 2 * kEarthRadius * std::asin(std::sqrt(std::clamp(haversine, 0.0, 1.0)));
}

double ComputeBearing(GeoPoint from, GeoPoint to) {
  const LocalVector direction = LookFrom(from, to);
  return BearingOf(direction.East, direction.North);
}

GeoPoint ProjectPositionOnSphere(GeoPoint from, double bearing, double distance) {
  if (distance == 0) return {from.Latitude, WrapAngle180(from.Longitude)};
  const double latitude = ToRadians(from.Latitude);
  const double arc = distance / kEarthRadius;
  const double east = std::sin(arc) * std::sin(ToRadians(bearing));
  const double north = std::sin(arc) * std::cos(ToRadians(bearing));
  const double along_axis = std::sin(latitude) * std::cos(arc) + std::cos(latitude) * north;
  const double outwards = std::cos(latitude) * std::cos(arc) - std::sin(latitude) * north;
  return {ToDegrees(std::asin(std::clamp(along_axis, -1.0, 1.0))),
          WrapAngle180(from.Longitude + ToDegrees(std::atan2(east, outwards)))};
}

DistanceBearing FastDistanceBearing(GeoPoint from, GeoPoint to) {
  const LocalVector direction = LookFrom(from, to);
  // The distance grows as the tangent of half the arc, so a quarter of the globe gives 12733426 m.
  // At the antipode Up is -1, and the lower limit keeps the divisor from being 0.
  const double scale = kStereographicDiameter / std::max(direction.Up + 1, kNegligible);
  const double east = direction.East * scale;
  const double north = direction.North * scale;
  return {std::hypot(east, north), BearingOf(east, north)};
}

int RoundToInt(double value) { return TruncateToInt(std::floor(value + 0.5)); }

int TruncateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // The limits are applied before the cast, because casting a double that int cannot hold is
  // undefined. NaN is tested apart, since clamp would let it through.
  return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

// Exact: a double holds every 32-bit number, and its square root is correctly rounded.
std::uint32_t IntegerSqrt(std::uint32_t value) { return static_cast<std::uint32_t>(std::sqrt(value)); }

const FastTrigTables& FastTrigTables::Get() {
  static const FastTrigTables kTables = FillTrigTables();
  return kTables;
}

int FastTrigTables::Index(double angle) {
  constexpr int kFineSteps = 65536;
  // The mask wraps whole turns and negative angles alike: -90 gives -16384, which becomes 49152
  // and then step 3072, the same as for 270.
  return (TruncateToInt(angle * (kFineSteps / 360.0)) & (kFineSteps - 1)) / (kFineSteps / kSteps);
}

PointF RotatePoint(PointF point, double angle) {
  const FastTrigTables& tables = FastTrigTables::Get();
  const int index = FastTrigTables::Index(angle);
  const double sine = tables.Sine[index], cosine = tables.Cosine[index];
  return {point.X * cosine - point.Y * sine, point.Y * cosine + point.X * sine};
}

Point RotateIntPoint(Point point, double angle) { return RotateShiftPoint(point, angle, {}); }

Point RotateShiftPoint(Point point, double angle, Point offset) {
  const FastTrigTables& tables = FastTrigTables::Get();
  const int index = FastTrigTables::Index(angle);
  const std::int64_t sine = tables.ScaledSine[index], cosine = tables.ScaledCosine[index];
  // The products are 64 bits wide so that large coordinates cannot overflow. The offset is scaled
  // up too, so rotation and shift are rounded together.
  const auto to_pixel = [](std::int64_t scaled, std::int64_t shift) {
    constexpr int kScale = FastTrigTables::kScale;
    return static_cast<int>((scaled + shift * kScale + kScale / 2) / kScale);
  };
  return {to_pixel(point.X * cosine - point.Y * sine, offset.X), to_pixel(point.Y * cosine + point.X * sine, offset.Y)};
}

}  // namespace orvane
