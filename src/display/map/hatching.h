#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace orvane {

/// Gathers many filled shapes and lays them over the map in one go. Each shape takes the place of those beneath it, so
/// that a stack of airspaces hides no more of the map than a single one.
class Hatching {
 public:
  /// Starts afresh.
  void Begin(const Rect& area);
  /// By the even-odd rule. The points must be finite, but may lie any distance outside. White counts as see-through.
  void FillPolygon(std::span<const PointF> points, const Brush& brush);
  /// A crisp outline over the fills so far, `width` pixels wide. Each edge takes a step for each pixel of its length,
  /// so this is for small shapes, for which Cairo would take as long as for large ones.
  void StrokePolygon(std::span<const PointF> points, Colour ink, int width);
  /// Into a see-through picture of the area's size, where nothing has been drawn since it was last made see-through.
  /// Returns the part that shapes cover, in the picture; nothing outside it is written.
  Rect PaintInto(Bitmap& picture) const;

 private:
  std::uint8_t NumberOf(const Brush& brush);
  void AddCrossings(PointF from, PointF to);
  void PlotSquare(PointF centre, int width, std::uint8_t number);
  /// Widens the part of the area that shapes cover.
  void Ink(const Rect& part);
  std::span<std::uint8_t> Row(int y) { return std::span(numbers_).subspan(y * area_.Width(), area_.Width()); }
  std::span<const std::uint8_t> Row(int y) const {
    return std::span(numbers_).subspan(y * area_.Width(), area_.Width());
  }

  Rect area_;
  /// Within the area, around all that shapes cover; nothing lies outside.
  Rect inked_;
  /// The first is the empty one.
  std::vector<Brush> brushes_;
  std::uint8_t last_ = 0;
  /// Each pixel's brush.
  std::vector<std::uint8_t> numbers_;
  /// For each row, where the outline being filled crosses it.
  std::vector<std::vector<int>> crossings_;
};

}  // namespace orvane
