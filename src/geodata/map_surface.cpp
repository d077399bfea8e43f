/*
 * Draws labels and outlines for map layers, with a clip that confines them to the given area until
 * the function returns. A label is drawn only if it gets its box from the frame's placer, so the
 * order of calls decides which of two rivals shows.
 */
#include "geodata/map_surface.h"

#include "util/geometry.h"

namespace orvane {

void DrawSpotLabel(const MapSurface& map, PointF point, std::string_view text, const Font& font, Colour ink) {
  constexpr Point kOffset{2, 2};
  constexpr int kWidestLabel = 2000;
  const Rect& area = map.Projection.MapArea();
  // Points far outside are dropped before their coordinates are rounded to int and the text is
  // measured. The margin leaves room for a label that starts off the map and reaches into it.
  if (text.empty() || !area.Grown(kWidestLabel).Contains(point)) return;
  const Rect box = Rect::At(Point{RoundToInt(point.X), RoundToInt(point.Y)} + kOffset, font.Measure(text));
  // The overlap test comes first, so that a label off the map claims no room.
  if (!RectanglesOverlap(box, area) || !map.Labels.ClaimLabelArea(box)) return;
  const auto clip = map.Target.Clip(area);
  // Dark letters alone are lost on a shaded slope.
  map.Target.DrawOutlinedText(box.TopLeft(), text, font, ink, kWhite);
}

void ClipPolygon(Canvas& canvas, std::span<const PointF> points, const Rect& area, Outline outline, const Pen& pen,
                 const Brush& brush) {
  // A polygon needs three points and a line two; with fewer, nothing is drawn.
  if (points.size() < (outline == Outline::Closed ? 3 : 2)) return;
  const auto clip = canvas.Clip(area);
  if (outline == Outline::Closed) {
    canvas.DrawPolygon(points, pen, brush);
  } else {
    canvas.DrawPolyline(points, pen);
  }
}

}  // namespace orvane
