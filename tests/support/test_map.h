/*
 * Gives map layers a bitmap to draw into, a projection made from the current fields, and a label
 * placer that remembers the boxes taken. Draw starts from an empty picture and no labels. PixelOf
 * and ColourAt project anew at each call, so Centre, Scale and DisplayAngle must stay as they were
 * drawn with until the picture has been examined.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "geodata/geodata.h"
#include "support/test_core.h"
#include "util/geometry.h"

namespace orvane {

/// Geodata, and a picture to draw it into.
struct TestMap : TestCore, LabelPlacer {
  static constexpr Colour kUntouched{1, 2, 3};

  explicit TestMap(Size size = {320, 240}) : Picture(size, kUntouched) { Area = Picture.Area(); }

  bool ClaimLabelArea(const Rect& box) override {
    // A refused box is not recorded, so it does not block later ones.
    if (std::ranges::any_of(Labels, [&](const Rect& other) { return RectanglesOverlap(box, other); })) return false;
    Labels.push_back(box);
    return true;
  }
  // Recorded even if it overlaps another, and later claims have to avoid it.
  void TakeLabelArea(const Rect& box) override { Labels.push_back(box); }
  bool IsKeptClear(const Rect&) const override { return false; }

  /// The scale is in kilometres to 30 pixels.
  MapProjection Projection() const { return {Area, Area.Centre(), Centre, 30 / (Scale * 1000), DisplayAngle}; }

  /// Starts a new frame and calls `paint` with its MapSurface.
  void Draw(const auto& paint) {
    Labels.clear();
    Canvas canvas(Picture);
    canvas.Clear(kUntouched);
    paint(MapSurface{canvas, Projection(), *this, 1, Scale});
  }

  Point PixelOf(GeoPoint position) const {
    const PointF point = Projection().GeoToScreen(position);
    return {RoundToInt(point.X), RoundToInt(point.Y)};
  }
  Colour ColourAt(GeoPoint position) const { return Picture.At(PixelOf(position)); }
  // Anything painted in exactly kUntouched goes unnoticed.
  bool IsBlank() const { return Picture.Count(kUntouched) == Picture.Width() * Picture.Height(); }

  Geodata Geo{*this, Pilot, Terrain::Scanning::Now};
  Bitmap Picture;
  Rect Area;
  GeoPoint Centre{46.5, 8.5};
  // With 2 the projection gets 30 / 2000 = 0.015 pixels to the metre.
  double Scale = 2;
  double DisplayAngle = 0;
  Font LabelFont{{.Height = 14}};
  std::vector<Rect> Labels;
};

}  // namespace orvane
