#pragma once

#include <initializer_list>
#include <vector>

#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "core/units.h"
#include "display/map/map_icons.h"
#include "display/map/map_view.h"
#include "display/map/task_picture.h"
#include "platform/canvas.h"
#include "ui/fonts.h"
#include "ui/screen_layout.h"
#include "util/geometry.h"

namespace orvane {

class Translation;

/// What every frame is drawn with.
struct MapKit {
  const orvane::Settings& Settings;
  const orvane::Units& Units;
  const orvane::Translation& Translation;
  const RunState& State;
  const ScreenLayout& Layout;
  const orvane::Fonts& Fonts;
  const MapIcons& Icons;
};

/// The view, the flight and the task at one moment: what the layers and the overlays draw from.
struct MapFrame : MapKit, FrameView, FlightRecords {
  TaskPicture Task;
  FlightDisplay DisplayMode;

  const Rect& Area() const { return Projection.MapArea(); }
  bool IsCircling() const { return DisplayMode == FlightDisplay::Climb; }
  /// From reference pixels to those of the screen.
  int Scaled(int length) const { return length * Layout.LayoutScale; }
  PointF ToScreen(GeoPoint position) const { return Projection.GeoToScreen(position); }
  double ToPixels(double metres) const { return metres * Projection.PixelsPerMetre(); }
  /// Clockwise from the top of the screen.
  double ToScreenAngle(double bearing) const { return bearing - Projection.DisplayAngle(); }
  /// The aircraft's pixel.
  PointF Aircraft() const;

  /// A shape in reference pixels, turned clockwise and put at a place on the screen.
  std::vector<PointF> RotateAndPlacePolygon(std::initializer_list<PointF> shape, PointF at, double angle) const;
  /// The screen points of a great circle; none when it has no length.
  std::vector<PointF> GreatCircle(GeoPoint from, GeoPoint to) const;
  /// Centred on the point, if that lies on the map.
  void DrawMaskedIcon(Canvas& canvas, PointF point, const Bitmap& icon) const;
  /// Where the overlays of the top right corner end: short of the vario gauge, when that lies over the map.
  int RightEdgeBesideGauge() const;
};

/// For a point that is known to lie on or near the screen.
inline Point NearestPixel(PointF point) { return {RoundToInt(point.X), RoundToInt(point.Y)}; }

}  // namespace orvane
