#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/map_surface.h"
#include "geodata/topology/layer_description.h"
#include "geodata/topology/shapefile.h"

namespace orvane {

/// How the shapes of a layer are labelled.
struct LabelStyle {
  const Font& Face;
  double AltitudeFactor = 1;  ///< From metres to the pilot's unit.
};

/// What a label shows. A punctuation mark and a number is a spot height in metres, which is given in the pilot's unit,
/// and in thousands from 1000 up.
std::string FormatShapeLabel(std::string_view label, double altitude_factor);

/// One shapefile on the map, with the shapes near the view held in memory. Not thread-safe.
class TopologyLayer {
 public:
  /// A layer whose shapefile does not open stays empty.
  TopologyLayer(const std::string& folder, LayerDescription description);

  bool IsOpen() const { return file_ != nullptr; }
  bool IsInScale(double map_scale) const { return map_scale <= description_.ScaleThreshold; }
  const std::vector<TopologyShape>& CachedShapes() const { return shapes_; }

  bool NeedsRefresh() const { return refresh_ && IsOpen(); }
  void RequestRefresh() { refresh_ = true; }
  /// Requests a refresh when the layer has come into scale or gone out of it.
  void CheckScaleChange(double map_scale);
  /// Serves a requested refresh. With `defer`, one that would have to read the file stays requested.
  void UpdateCache(const ScreenBounds& bounds, double map_scale, bool defer = false);

  /// Without a style, no labels.
  void Paint(const MapSurface& map, const LabelStyle* labels);

 private:
  void RebuildCache(const ScreenBounds& bounds);
  int ThinningStep(double map_scale) const;
  void PaintPoints(const MapSurface& map, const TopologyShape& shape, const LabelStyle* labels);
  void SimplifyOutlines(const MapSurface& map);
  void PaintOutlines(const MapSurface& map, const TopologyShape& shape, const std::vector<std::vector<GeoPoint>>& parts,
                     const LabelStyle* labels);
  const Bitmap& Symbol(int layout_scale);

  LayerDescription description_;
  std::unique_ptr<Shapefile> file_;
  bool refresh_ = true;
  bool was_in_scale_ = false;
  std::vector<TopologyShape> shapes_;  ///< In ascending order.
  /// For each of the shapes, its parts with only the points that show at the scale they were last drawn at.
  std::vector<std::vector<std::vector<GeoPoint>>> outlines_;
  double outlines_pixels_per_degree_ = 0;
  Bitmap symbol_;
  std::vector<PointF> screen_points_;
};

}  // namespace orvane
