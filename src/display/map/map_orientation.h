#pragma once

#include "util/map_projection.h"

namespace orvane {

enum class MapOrientation;
struct DerivedData;
struct SensorData;

/// What points up the screen.
enum class UpDirection { Track, North, Target };

UpDirection ChooseUpDirection(MapOrientation setting, bool circling);

/// The bearing that points up the screen.
double DisplayAngleOf(UpDirection up, const SensorData& sensor, const DerivedData& derived);

/// The middle of the area, or without `centred` so many percent of its height above the bottom.
Point ChooseScreenOrigin(const Rect& area, bool centred, int percent_from_bottom);

/// Whether a map round the thermal would still show the aircraft comfortably.
bool ShowsAircraftNearCentre(const MapProjection& round_thermal, GeoPoint aircraft);

}  // namespace orvane
