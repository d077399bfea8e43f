#pragma once

#include <string>
#include <vector>

#include "geodata/topology/shapefile.h"

namespace orvane {

struct ShapeData {
  /// The lines or rings; for a point, one part of one position.
  std::vector<std::vector<GeoPoint>> Parts;
  std::string Label;
};

struct ShapefileBytes {
  std::string Shp;
  std::string Shx;
  std::string Dbf;  ///< Field 1 holds the labels, and field 2 the numbers of the records.
};

ShapefileBytes EncodeShapefile(ShapeKind kind, const std::vector<ShapeData>& shapes);

/// Writes `base`.qix for a shapefile of plain files.
bool WriteQuadtreeIndex(const std::string& base);

/// A closed, clockwise ring around `centre`; the radius is in metres.
std::vector<GeoPoint> MakeRing(GeoPoint centre, double radius, int corners);

}  // namespace orvane
