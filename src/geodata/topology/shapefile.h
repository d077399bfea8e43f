#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

enum class ShapeKind { None, Points, Lines, Polygons };

struct TopologyShape {
  int Index = 0;  ///< In its file.
  ShapeKind Kind = ShapeKind::None;
  ScreenBounds Bounds;
  std::vector<GeoPoint> Points;
  /// Where in Points each line or ring after the first begins.
  std::vector<int> PartBreaks;
  std::string Label;

  int PartCount() const { return static_cast<int>(PartBreaks.size()) + 1; }
  std::span<const GeoPoint> Part(int part) const;
};

/// An ESRI shapefile (.shp, .shx and .dbf), as plain files or members of an archive, for reading.
class Shapefile {
 public:
  /// `base` is the path without an extension. Null when a file is missing or its header is damaged.
  static std::unique_ptr<Shapefile> Open(const std::string& base);
  ~Shapefile();

  /// The shapes whose bounds meet `area`, in ascending order. A .qix index is used if it is a plain file; it may
  /// add shapes that merely lie close.
  std::vector<int> WhichShapes(const ScreenBounds& area);

  /// `indices` ascend, and come from WhichShapes. A damaged shape is of the kind None. `label_field` counts from 0.
  std::vector<TopologyShape> ReadShapes(std::span<const int> indices, std::optional<int> label_field);

 private:
  struct Handles;

  Shapefile(std::string base, std::unique_ptr<Handles> handles);

  int ShapeCount() const;
  bool HasPlausibleRecord(int index) const;
  std::vector<int> InFileOrder(std::span<const int> indices) const;
  void ReadAllBounds();
  void ReadGeometry(TopologyShape& shape);

  std::string base_;
  std::unique_ptr<Handles> handles_;
  /// Of every shape, once a search has had to do without an index.
  std::vector<ScreenBounds> bounds_;
};

/// Makes an empty point shapefile of plain files, in place of any that is there.
bool CreatePointShapefile(const std::string& base);
/// False, with nothing changed, unless `base` is a point shapefile of plain files.
bool AppendShapefilePoint(const std::string& base, GeoPoint point);
void RemoveShapefile(const std::string& base);

}  // namespace orvane
