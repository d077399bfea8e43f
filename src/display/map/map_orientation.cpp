/*
 * Turns the orientation setting and the flight data into the numbers a map projection needs: the
 * direction that is up, its angle and the pixel about which the map is laid out.
 */
#include "display/map/map_orientation.h"

#include <cmath>

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"

namespace orvane {

UpDirection ChooseUpDirection(MapOrientation setting, bool circling) {
  switch (setting) {
    case MapOrientation::NorthUp:
      return UpDirection::North;
    case MapOrientation::NorthCircling:
      return circling ? UpDirection::North : UpDirection::Track;
    case MapOrientation::TargetCircling:
      return circling ? UpDirection::Target : UpDirection::Track;
    case MapOrientation::NorthTrack:
      return circling ? UpDirection::Track : UpDirection::North;
    case MapOrientation::TrackUp:
      break;
  }
  // TrackUp leaves the switch and lands here, as does a value outside the cases.
  return UpDirection::Track;
}

double DisplayAngleOf(UpDirection up, const SensorData& sensor, const DerivedData& derived) {
  if (up == UpDirection::Track) return sensor.GroundTrack;
  return up == UpDirection::Target ? derived.WaypointBearing : 0;
}

Point ChooseScreenOrigin(const Rect& area, bool centred, int percent_from_bottom) {
  const int x = (area.Left + area.Right + 1) / 2;
  if (centred) return {x, area.Top + (area.Height() + 1) / 2};
  // With a bottom of 480, a height of 480 and 20 percent, y is 480 - 96 = 384.
  return {x, area.Bottom - area.Height() * percent_from_bottom / 100};
}

bool ShowsAircraftNearCentre(const MapProjection& round_thermal, GeoPoint aircraft) {
  const PointF offset = round_thermal.GeoToScreen(aircraft) - round_thermal.Origin();
  const Rect& area = round_thermal.MapArea();
  // On an area 600 wide, the aircraft must lie less than 200 pixels to either side of the origin.
  return std::abs(offset.X) < area.Width() / 3 && std::abs(offset.Y) < area.Height() / 3;
}

}  // namespace orvane
