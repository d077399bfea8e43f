/*
 * Reads shapefiles through shapelib, whose file access is routed by hooks to a BufferedFile, so
 * that plain files and archive members take the same path. A caller first asks which shapes meet
 * an area, answered by the .qix index or else by bounds gathered from the records, and then has
 * those shapes read with their labels and points. Sizes and offsets claimed by the files are
 * checked before the library allocates or reads by them. The functions at the end write point
 * shapefiles and use the library's own file access instead.
 */
#include "geodata/topology/shapefile.h"

#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>

#include "geodata/topology/buffered_file.h"
#include "geodata/topology/quadtree_index.h"
#include "platform/files.h"
#include "util/archive.h"
#include "util/binary.h"
#include "util/encoding.h"

namespace orvane {
namespace {

constexpr std::uint64_t kFileHeaderSize = 100;
constexpr std::uint64_t kRecordHeaderSize = 8;
constexpr std::uint64_t kLargestIndexFile = 128 << 20;
constexpr std::uint64_t kLargestRecord = 64 << 20;
// Stands for a record without usable bounds. Zeros would not do, since 0, 0 is a real place,
// whereas NaN makes every ordered comparison false.
constexpr ScreenBounds kNowhere{NAN, NAN, NAN, NAN};

template <auto Destroy>
struct Destroyer {
  void operator()(auto* object) const { Destroy(object); }
};
using Geometry = std::unique_ptr<SHPInfo, Destroyer<SHPClose>>;
using Attributes = std::unique_ptr<DBFInfo, Destroyer<DBFClose>>;
using Record = std::unique_ptr<SHPObject, Destroyer<SHPDestroyObject>>;

// Valid only for handles opened by ReadingHooks; those opened with WritingHooks are not
// BufferedFile objects.
BufferedFile& Unwrap(SAFile file) { return *reinterpret_cast<BufferedFile*>(file); }

/// Plain files, and no messages on the terminal.
SAHooks WritingHooks() {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = [](const char*) {};
  return hooks;
}

/// Plain files or members of an archive.
SAHooks ReadingHooks() {
  SAHooks hooks = WritingHooks();
  hooks.FOpen = [](const char* path, const char*) {
    // Records are read where the map needs them, so a member is checked whole before the library sees any of it.
    auto file = ArchiveFile::Open(path);
    if (file && !file->VerifyChecksum()) file.reset();
    return reinterpret_cast<SAFile>(file ? new BufferedFile(std::move(file)) : nullptr);
  };
  // Like fread, this counts whole items: 10 bytes read for items of 4 give 2. A size of 0 must not
  // reach the division.
  hooks.FRead = [](void* buffer, SAOffset size, SAOffset count, SAFile file) -> SAOffset {
    return size == 0 ? 0 : Unwrap(file).Read(buffer, size * count) / size;
  };
  hooks.FWrite = [](void*, SAOffset, SAOffset, SAFile) -> SAOffset { return 0; };
  // Reports success even for a position past the end; that shows only in the next read, which
  // comes back short.
  hooks.FSeek = [](SAFile handle, SAOffset offset, int whence) -> SAOffset {
    BufferedFile& file = Unwrap(handle);
    const std::uint64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.Tell() : file.Size();
    file.Seek(from + offset);
    return 0;
  };
  hooks.FTell = [](SAFile file) -> SAOffset { return Unwrap(file).Tell(); };
  hooks.FFlush = [](SAFile) { return 0; };
  // The handle owns the BufferedFile that FOpen created, and through it the ArchiveFile.
  hooks.FClose = [](SAFile file) {
    delete &Unwrap(file);
    return 0;
  };
  return hooks;
}

/// The library allocates by the length that the .shx file claims for itself.
bool HasPlausibleIndexFile(const std::string& base) {
  auto file = ArchiveFile::Open(base + ".shx");
  if (!file) file = ArchiveFile::Open(base + ".SHX");
  unsigned char header[kFileHeaderSize];
  if (!file || file->Read(header, sizeof header) != sizeof header) return false;
  std::uint64_t words = 0;
  // Bytes 24 to 27 hold the file length, highest byte first, in words of 16 bits. 0, 0, 0, 54
  // means 108 bytes: the header and one entry of 8 bytes.
  for (const unsigned char byte : std::span(header).subspan(24, 4)) words = words << 8 | byte;
  return 2 * words >= kFileHeaderSize && 2 * words <= std::min(file->Size(), kLargestIndexFile);
}

ShapeKind KindOf(int shape_type) {
  // The variants with heights or measures are numbered 10 and 20 higher.
  if (shape_type < 0 || shape_type >= SHPT_MULTIPATCH) return ShapeKind::None;
  // So 15 and 25 count as 5, a polygon. Multipatch, 31, has to be turned away above, because 31 %
  // 10 is 1 and would pass for a point.
  switch (shape_type % 10) {
    case SHPT_POINT:
    case SHPT_MULTIPOINT:
      return ShapeKind::Points;
    case SHPT_ARC:
      return ShapeKind::Lines;
    case SHPT_POLYGON:
      return ShapeKind::Polygons;
    default:
      return ShapeKind::None;
  }
}

ScreenBounds DecodeBounds(std::string_view record_content) {
  BinaryReader record(record_content);
  const int type = record.I32();
  const double west = record.F64();
  const double south = record.F64();
  // A point record holds only its position, which serves as both corners. The other kinds store a
  // box of four numbers after the type.
  const bool is_point = type % 10 == SHPT_POINT;
  const double east = is_point ? west : record.F64();
  const double north = is_point ? south : record.F64();
  return record.Ok() && KindOf(type) != ShapeKind::None ? ScreenBounds{west, south, east, north} : kNowhere;
}

}  // namespace

std::span<const GeoPoint> TopologyShape::Part(int part) const {
  // The start of the first part, 0, is not stored in PartBreaks. With 10 points and breaks at 4
  // and 7, the parts are 0 to 3, 4 to 6 and 7 to 9.
  return {Points.data() + (part == 0 ? 0 : PartBreaks[part - 1]),
          Points.data() + (part + 1 < PartCount() ? PartBreaks[part] : std::ssize(Points))};
}

struct Shapefile::Handles {
  Geometry Shapes;
  Attributes Fields;
};

Shapefile::Shapefile(std::string base, std::unique_ptr<Handles> handles)
    : base_(std::move(base)), handles_(std::move(handles)) {}

// Has to stay below the definition of Handles, since unique_ptr can only destroy a complete type.
Shapefile::~Shapefile() = default;

std::unique_ptr<Shapefile> Shapefile::Open(const std::string& base) {
  if (!HasPlausibleIndexFile(base)) return nullptr;
  SAHooks hooks = ReadingHooks();
  auto handles = std::make_unique<Handles>();
  handles->Shapes.reset(SHPOpenLL((base + ".shp").c_str(), "rb", &hooks));
  handles->Fields.reset(DBFOpenLL((base + ".dbf").c_str(), "rb", &hooks));
  if (!handles->Shapes || !handles->Fields) return nullptr;
  // In this mode the handle owns the memory of the object it returns, so only one may be alive at
  // a time. ReadGeometry copies what it needs and lets its record go before the next is read.
  SHPSetFastModeReadObject(handles->Shapes.get(), true);
  return std::unique_ptr<Shapefile>(new Shapefile(base, std::move(handles)));
}

int Shapefile::ShapeCount() const { return handles_->Shapes->nRecords; }

bool Shapefile::HasPlausibleRecord(int index) const {
  const SHPInfo& shapes = *handles_->Shapes;
  const std::uint64_t offset = shapes.panRecOffset[index];
  const std::uint64_t size = shapes.panRecSize[index];
  // The sum is made in 64 bits, so large claims cannot wrap around. In a file of 1000 bytes, a
  // record at 900 may hold up to 92 bytes after its header of 8.
  return offset >= kFileHeaderSize && size <= kLargestRecord &&
         offset + kRecordHeaderSize + size <= Unwrap(shapes.fpSHP).Size();
}

// Places in `indices`, such that the file is only ever read forwards: going back in a deflated member is slow.
std::vector<int> Shapefile::InFileOrder(std::span<const int> indices) const {
  // Places instead of shape numbers let ReadShapes keep the caller's order in its result. For
  // shapes 7 and 2, with 2 stored first, the places are 1, 0.
  std::vector<int> places(indices.size());
  std::iota(places.begin(), places.end(), 0);
  const auto offset = [&](int place) { return handles_->Shapes->panRecOffset[indices[place]]; };
  if (!std::ranges::is_sorted(places, {}, offset)) std::ranges::sort(places, {}, offset);
  // A shape dropped here is never read: it keeps kNowhere in ReadAllBounds, and in ReadShapes it
  // has its index and label but no points.
  std::erase_if(places, [&](int place) { return !HasPlausibleRecord(indices[place]); });
  return places;
}

void Shapefile::ReadAllBounds() {
  const SHPInfo& shapes = *handles_->Shapes;
  BufferedFile& file = Unwrap(shapes.fpSHP);
  std::vector<int> all(ShapeCount());
  std::iota(all.begin(), all.end(), 0);
  bounds_.assign(all.size(), kNowhere);
  std::uint64_t end_of_last = 0;
  for (const int index : InFileOrder(all)) {
    // Records that overlap are damaged.
    if (shapes.panRecOffset[index] < end_of_last) continue;
    const std::uint64_t content = shapes.panRecOffset[index] + kRecordHeaderSize;
    end_of_last = content + shapes.panRecSize[index];
    char bytes[sizeof(std::int32_t) + 4 * sizeof(double)];
    // The type and the box take 4 + 4 * 8 = 36 bytes. A shorter record, such as a null shape of 4
    // bytes, must not be read on into the next one.
    const std::size_t wanted = std::min<std::size_t>(sizeof bytes, shapes.panRecSize[index]);
    // This moves the position of the library's own handle, which does no harm because
    // SHPReadObject seeks before it reads.
    file.Seek(content);
    // The view ends with the bytes really read, so the uninitialised rest of the buffer is not
    // decoded.
    bounds_[index] = DecodeBounds({bytes, file.Read(bytes, wanted)});
  }
}

std::vector<int> Shapefile::WhichShapes(const ScreenBounds& area) {
  // The index answers by node, so it can also list shapes that lie near the area without meeting
  // it. The search below compares the bounds of each shape.
  if (auto indexed = SearchQuadtreeIndex(base_ + ".qix", area, ShapeCount())) return std::move(*indexed);
  // Done once, as the bounds are kept. They stay empty only for a file without shapes, where there
  // is nothing to read.
  if (bounds_.empty()) ReadAllBounds();
  std::vector<int> found;
  for (int index = 0; index < ShapeCount(); ++index) {
    if (BoundsOverlap(bounds_[index], area)) found.push_back(index);
  }
  return found;
}

void Shapefile::ReadGeometry(TopologyShape& shape) {
  const Record record(SHPReadObject(handles_->Shapes.get(), shape.Index));
  if (!record || record->nVertices == 0) return;
  shape.Kind = KindOf(record->nSHPType);
  shape.Bounds = {record->dfXMin, record->dfYMin, record->dfXMax, record->dfYMax};
  shape.Points.resize(record->nVertices);
  for (int point = 0; point < record->nVertices; ++point) {
    // The library keeps x and y in separate arrays, while a GeoPoint takes the latitude, y, first.
    shape.Points[point] = {record->padfY[point], record->padfX[point]};
  }
  // The library has checked that the parts ascend and begin within the points.
  if (record->nParts > 1) shape.PartBreaks.assign(record->panPartStart + 1, record->panPartStart + record->nParts);
}

std::vector<TopologyShape> Shapefile::ReadShapes(std::span<const int> indices, std::optional<int> label_field) {
  std::vector<TopologyShape> shapes(indices.size());
  for (std::size_t place = 0; place < indices.size(); ++place) {
    shapes[place].Index = indices[place];
    const char* label =
        label_field ? DBFReadStringAttribute(handles_->Fields.get(), indices[place], *label_field) : nullptr;
    // Decoded at once, because the library reuses the buffer behind `label` for the next
    // attribute.
    if (label) shapes[place].Label = DecodeText(label);
  }
  for (const int place : InFileOrder(indices)) ReadGeometry(shapes[place]);
  return shapes;
}

bool CreatePointShapefile(const std::string& base) {
  RemoveShapefile(base);
  SAHooks hooks = WritingHooks();
  const Geometry shapes(SHPCreateLL(NativePath(base + ".shp").c_str(), SHPT_POINT, &hooks));
  const Attributes fields(DBFCreateLL(NativePath(base + ".dbf").c_str(), nullptr, &hooks));
  return shapes && fields;
}

bool AppendShapefilePoint(const std::string& base, GeoPoint point) {
  SAHooks hooks = WritingHooks();
  const Geometry shapes(SHPOpenLL(NativePath(base + ".shp").c_str(), "r+b", &hooks));
  if (!shapes || shapes->nShapeType != SHPT_POINT) return false;
  const Record record(SHPCreateSimpleObject(SHPT_POINT, 1, &point.Longitude, &point.Latitude, nullptr));
  // -1 asks for a new shape at the end. The result is the number of that shape, so 0 is a success
  // too. The library brings the file headers up to date when `shapes` is closed on return.
  return SHPWriteObject(shapes.get(), -1, record.get()) >= 0;
}

void RemoveShapefile(const std::string& base) {
  for (const char* extension : {".shp", ".shx", ".dbf"}) RemoveFile(base + extension);
}

}  // namespace orvane
