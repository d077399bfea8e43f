#pragma once

#include <span>
#include <string_view>

#include "platform/canvas.h"
#include "util/map_projection.h"

namespace orvane {

/// Keeps the labels of one frame from covering each other.
class LabelPlacer {
 public:
  virtual ~LabelPlacer() = default;

  /// True, and the box is taken, when no earlier label is in the way.
  virtual bool ClaimLabelArea(const Rect& box) = 0;
  /// Takes the box whether or not it is free, for what is drawn in any case.
  virtual void TakeLabelArea(const Rect& box) = 0;
  /// Whether the box covers what is drawn over the map later, which even a label that must be shown keeps off where
  /// it can.
  virtual bool IsKeptClear(const Rect& box) const = 0;
};

/// What the map lends to a layer while it draws.
struct MapSurface {
  Canvas& Target;
  const MapProjection& Projection;
  LabelPlacer& Labels;
  int LayoutScale = 1;
  /// The distance that 30 reference pixels stand for, in the pilot's unit.
  double MapScale = 5;
};

/// Writes a text just below and to the right of a point, if it shows on the map and has the place to itself.
void DrawSpotLabel(const MapSurface& map, PointF point, std::string_view text, const Font& font, Colour ink = kBlack);

enum class Outline { Open, Closed };

/// Draws as much of a line or a polygon as lies in `area`. Only a closed outline is filled.
void ClipPolygon(Canvas& canvas, std::span<const PointF> points, const Rect& area, Outline outline, const Pen& pen,
                 const Brush& brush = kNoBrush);

}  // namespace orvane
