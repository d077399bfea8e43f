#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "util/geo_point.h"
#include "util/geometry.h"

namespace orvane {

/// The numbers index the per-class settings.
enum class AirspaceClass { Other, Restricted, Prohibited, Danger, A, B, C, D, NoGlider, Ctr, Wave, Aat, E, F };

enum class AirspaceReference { SeaLevel = 1, Ground = 2, FlightLevel = 3 };

/// A base or a top. Compare limits through Airspace::BandOver, which knows what they are measured from.
struct AirspaceLimit {
  static constexpr double kMetresPerFoot = 0.30478512648582745;
  static constexpr double kUnlimited = 100'000;

  double Altitude = 0;     ///< Above the ground when that is the reference, else above sea level.
  double FlightLevel = 0;  ///< Hundreds of feet; 0 unless that is the reference.
  AirspaceReference Reference = AirspaceReference::SeaLevel;

  bool IsUnlimited() const { return Altitude >= kUnlimited; }
  /// Whether a base with this limit reaches down to the ground.
  bool IsSurface() const { return (Reference == AirspaceReference::FlightLevel ? FlightLevel : Altitude) <= 0; }
  /// Gives a flight level the altitude that it has under this QNH. Other limits stay as they are.
  void ApplyQnh(double qnh);
};

/// Altitudes above sea level. The base of an airspace that stands on the ground is far below any altitude.
struct AltitudeBand {
  double Base = 0;
  double Top = 0;

  bool Contains(double altitude) const { return Base <= altitude && altitude < Top; }
  /// 0 inside, positive above the top, negative below the base.
  double DistanceTo(double altitude) const;
};

/// Its border is the geodesic circle on the WGS84 ellipsoid, as is that of every arc of an area.
struct AirspaceCircle {
  GeoPoint Centre;
  double Radius = 0;
};

/// A polygon whose last point is joined to its first. Its edges are straight in latitude and longitude.
struct AirspaceArea {
  /// Never empty. Longitudes run on past 180 or -180 where the area crosses the date line.
  std::vector<GeoPoint> Points;
};

struct Airspace {
  std::string Name;
  AirspaceClass Class = AirspaceClass::Other;
  AirspaceLimit Base;
  AirspaceLimit Top;
  ScreenBounds Bounds;  ///< Kept by SetShape.
  std::variant<AirspaceCircle, AirspaceArea> Shape;

  void SetShape(AirspaceCircle circle);
  void SetShape(AirspaceArea area);
  /// Exactly one of these is not null.
  const AirspaceCircle* Circle() const { return std::get_if<AirspaceCircle>(&Shape); }
  const AirspaceArea* Area() const { return std::get_if<AirspaceArea>(&Shape); }

  int ClassIndex() const { return static_cast<int>(Class); }
  /// The limits at a place where the ground is this high.
  AltitudeBand BandOver(double terrain_altitude) const;
  /// At any altitude.
  bool Contains(GeoPoint position) const;
};

/// How far the chords of an arc or a circle may lie inside it: the warnings' border is never further off, nor the
/// drawn one wherever that much can be seen.
constexpr double kLargestChordError = 10;  // metres
/// Coarser steps than this would show on the map around a small circle.
constexpr double kLargestArcStep = 5;  // degrees
/// The number of equal chords along `sweep` degrees of a circle of this radius round a centre at this latitude that
/// keep within kLargestChordError of it, with none longer than kLargestArcStep. At least 1.
int CountArcChords(double radius, double sweep, double latitude = 0);

/// The circles and then the areas, each by falling priority. An airspace's index is its id until the next load.
using AirspaceList = std::vector<Airspace>;
/// Never null and never changed: a reload or a new QNH makes another list.
using AirspaceSnapshot = std::shared_ptr<const AirspaceList>;

bool IsInsideAirspaceCircle(GeoPoint position, const AirspaceCircle& circle);
bool IsInsideAirspaceArea(GeoPoint position, const AirspaceArea& area, const ScreenBounds& bounds);

/// The distance to the border, negative inside, and the bearing to the centre.
DistanceBearing RangeToAirspaceCircle(GeoPoint position, const AirspaceCircle& circle);
/// To the nearest point of the border. The distance is positive on both sides of it.
DistanceBearing RangeToAirspaceArea(GeoPoint position, const AirspaceArea& area);
/// To the nearest point of the border of either shape. The distance is negative inside.
DistanceBearing RangeToAirspaceBorder(GeoPoint position, const Airspace& airspace);

}  // namespace orvane
