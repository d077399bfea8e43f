/*
 * Encodes shapes as the .shp, .shx and .dbf bytes of a shapefile. EncodeShapefile goes through the
 * shapes once, appending each to the records and its place to the index, and then puts the same
 * kind of header before both. The three results belong together by order: the nth record, index
 * entry and table row describe the same shape. WriteQuadtreeIndex is apart from this, as it works
 * on files that are already on disk.
 */
#include "maps/shape_files.h"

#include <shapefil.h>

#include <algorithm>
#include <limits>

#include "util/binary.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Inside out, so that the first point Widened meets replaces all four edges.
constexpr ScreenBounds kNothingYet{kInfinity, kInfinity, -kInfinity, -kInfinity};

// Whatever is neither points nor lines counts as polygons, ShapeKind::None included.
int ShapeType(ShapeKind kind) {
  return kind == ShapeKind::Points ? SHPT_POINT : kind == ShapeKind::Lines ? SHPT_ARC : SHPT_POLYGON;
}

ScreenBounds Widened(ScreenBounds bounds, const ShapeData& shape) {
  for (const auto& part : shape.Parts) {
    for (const GeoPoint point : part) {
      bounds = {std::min(bounds.West, point.Longitude), std::min(bounds.South, point.Latitude),
                std::max(bounds.East, point.Longitude), std::max(bounds.North, point.Latitude)};
    }
  }
  return bounds;
}

// The format mixes byte orders: record numbers, lengths and offsets have the high byte first,
// while types, counts and coordinates go through the writer's own functions.
void WriteBigEndian(BinaryWriter& out, std::size_t number) {
  for (const int shift : {24, 16, 8, 0}) out.U8(static_cast<std::uint8_t>(number >> shift));
}

/// Lengths and offsets are counted in 16-bit words.
void WriteLength(BinaryWriter& out, std::size_t bytes) { WriteBigEndian(out, bytes / 2); }

void WriteBounds(BinaryWriter& out, const ScreenBounds& bounds) {
  for (const double edge : {bounds.West, bounds.South, bounds.East, bounds.North}) out.F64(edge);
}

// The content of a record without its number and length. A point has neither bounds nor counts,
// just the type and one position, 20 bytes in all, so its shape must have exactly one part of one
// position.
std::string EncodeRecord(ShapeKind kind, const ShapeData& shape) {
  BinaryWriter record;
  record.I32(ShapeType(kind));
  if (kind != ShapeKind::Points) {
    std::vector<int> starts{0};
    // Running totals: parts of 5 and 4 points give 0, 5 and 9. The last is the number of all
    // points and is taken off before the starts are written.
    for (const auto& part : shape.Parts) starts.push_back(starts.back() + static_cast<int>(part.size()));
    WriteBounds(record, Widened(kNothingYet, shape));
    record.I32(static_cast<int>(shape.Parts.size()));
    record.I32(starts.back());
    starts.pop_back();
    for (const int start : starts) record.I32(start);
  }
  for (const auto& part : shape.Parts) {
    for (const GeoPoint point : part) {
      record.F64(point.Longitude);
      record.F64(point.Latitude);
    }
  }
  return record.Data();
}

std::string WithHeader(ShapeKind kind, const ScreenBounds& bounds, const std::string& body) {
  BinaryWriter header;
  WriteBigEndian(header, 9994);
  header.PadTo(24);
  // The length counts the header itself, unlike the lengths of the records.
  WriteLength(header, kHeaderSize + body.size());
  header.I32(1000);
  header.I32(ShapeType(kind));
  WriteBounds(header, bounds);
  header.PadTo(kHeaderSize);
  return header.Data() + body;
}

std::string EncodeAttributes(const std::vector<ShapeData>& shapes) {
  constexpr std::size_t kBlock = 32;
  constexpr std::size_t kLabelWidth = 40;
  constexpr std::size_t kNumberWidth = 8;
  BinaryWriter table;
  table.Bytes("\x03\x64\x01\x01");  // dBASE III, last changed on 1 January 2000
  table.U32(static_cast<std::uint32_t>(shapes.size()));
  // The size of the header: one block for the table, one for each of the two fields, and the byte
  // that ends the list of fields.
  table.U16(3 * kBlock + 1);
  table.U16(1 + kLabelWidth + kNumberWidth);
  table.PadTo(kBlock);
  // Fills one block for a field. The name has 11 bytes including a closing zero, so it may have at
  // most 10 characters.
  const auto describe = [&](std::string_view name, char type, std::uint8_t width) {
    const std::size_t start = table.Position();
    table.Bytes(name);
    table.PadTo(start + 11);
    table.U8(type);
    table.PadTo(start + 16);
    table.U8(width);
    table.PadTo(start + kBlock);
  };
  describe("NAME", 'C', kLabelWidth);
  describe("NUMBER", 'N', kNumberWidth);
  table.Bytes("\r");
  int number = 0;
  for (const ShapeData& shape : shapes) {
    // The leading space marks a row that is not deleted.
    std::string record = " " + shape.Label;
    const std::string digits = std::to_string(++number);
    // Pads the label to its width or cuts it off there, counted in bytes. Rows have no separators,
    // so one of another length would shift all that follow.
    record.resize(1 + kLabelWidth, ' ');
    table.Bytes(record.append(kNumberWidth - digits.size(), ' ') + digits);
  }
  return table.Data();
}

}  // namespace

ShapefileBytes EncodeShapefile(ShapeKind kind, const std::vector<ShapeData>& shapes) {
  BinaryWriter records;
  BinaryWriter index;
  // Without shapes the infinities would end up in the header.
  ScreenBounds bounds = shapes.empty() ? ScreenBounds() : kNothingYet;
  std::size_t number = 0;
  for (const ShapeData& shape : shapes) {
    const std::string record = EncodeRecord(kind, shape);
    // Must come before the record is appended, as the offset is that of its start. For points the
    // first is at byte 100, written as 50 words, and the second at 100 + 8 + 20 = 128, written as
    // 64.
    WriteLength(index, kHeaderSize + records.Position());
    WriteLength(index, record.size());
    WriteBigEndian(records, ++number);
    WriteLength(records, record.size());
    records.Bytes(record);
    bounds = Widened(bounds, shape);
  }
  return {WithHeader(kind, bounds, records.Data()), WithHeader(kind, bounds, index.Data()), EncodeAttributes(shapes)};
}

// The .shp and .shx files must be there already. A depth of 0 lets the library choose one by the
// number of shapes. False means that the shapefile could not be opened or the index not written.
bool WriteQuadtreeIndex(const std::string& base) {
  SHPHandle shapes = SHPOpen((base + ".shp").c_str(), "rb");
  if (!shapes) return false;
  SHPTree* tree = SHPCreateTree(shapes, 2, 0, nullptr, nullptr);
  SHPTreeTrimExtraNodes(tree);
  const bool written = SHPWriteTree(tree, (base + ".qix").c_str());
  SHPDestroyTree(tree);
  SHPClose(shapes);
  return written;
}

std::vector<GeoPoint> MakeRing(GeoPoint centre, double radius, int corners) {
  std::vector<GeoPoint> ring;
  for (int corner = 0; corner <= corners; ++corner) {
    // The remainder brings the last bearing back to exactly 0, so the ring closes on the very same
    // position; 360 degrees might differ by a rounding error. With 48 corners there are 49
    // positions, 7.5 degrees apart. `corners` must not be 0.
    ring.push_back(ProjectPositionOnSphere(centre, 360.0 * (corner % corners) / corners, radius));
  }
  return ring;
}

}  // namespace orvane
