#pragma once

#include "platform/bitmap.h"

namespace orvane {

/// The map's small pictures, rendered once for the layout scale.
struct MapIcons {
  explicit MapIcons(int layout_scale);

  Bitmap Turnpoint, SmallTurnpoint;
  Bitmap Landable, ReachableLandable;
  /// The set that "AppIndLandable" chooses.
  Bitmap Airport, ReachableAirport, Field, ReachableField;
  Bitmap Thermal, TerrainWarning, Traffic;

  Bitmap LoggerOn, LoggerOff, LoggerFailed;
  Bitmap Cruise, Climb, FinalGlide, Abort;
  Bitmap GpsNotConnected, GpsWaiting;
  Bitmap ScaleLeftEnd, ScaleRightEnd;
};

}  // namespace orvane
