#pragma once

#include "platform/bitmap.h"
#include "platform/font.h"

namespace orvane {

class Canvas;
struct FlarmTarget;
struct SensorData;

/// Draws the traffic around the aircraft, with its track pointing up. The scale shrinks towards the rim at 2 km.
class FlarmRadar {
 public:
  enum class Symbols {
    /// A square that narrows at the top for traffic above, and at the bottom for traffic below.
    RelativeHeight,
    /// An arrow along the target's track, with the difference in height written above it.
    Track,
  };

  FlarmRadar(Size size, int layout_scale, const Font& font);

  /// The picture without traffic.
  const Bitmap& Face() const { return face_; }
  Point Centre() const { return face_.Area().Centre(); }
  /// In pixels from the centre.
  int ScaleRadarDistance(double metres) const;

  /// Heights are written in hundreds of the unit that has this factor.
  void DrawFLARMGaugeTraffic(Canvas& canvas, const SensorData& sensor, Symbols symbols, double altitude_factor) const;

 private:
  void DrawFLARMGaugeBackground();
  /// The bearing is clockwise from straight up.
  Point PlaceAt(double bearing, int radius) const;
  void DrawHeightSquare(Canvas& canvas, Point place, double elevation, Colour fill) const;
  void DrawTrackArrow(Canvas& canvas, Point place, double track, Colour fill) const;
  void DrawHeightLabel(Canvas& canvas, Point place, int hundreds) const;

  const int scale_;
  const Font font_;
  const int radius_;
  Bitmap face_;
};

}  // namespace orvane
