/*
 * Notes where the tiles of a JPEG 2000 file lie and decodes any one of them without decoding the
 * others. Open finds the code stream, reads its main header and indexes the tile parts, each step
 * going on from the offset where the last one stopped. DecodeTile then joins the stored size
 * segment, the coding segments and the tile's own parts into a small stream for the codec. The
 * index no longer changes after Open, and reads of the file take turns on the lock in Source,
 * which is what lets several threads decode at once.
 */
#include "geodata/terrain/jp2_file.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>

#include "geodata/terrain/jp2_codec.h"
#include "platform/lock_order.h"
#include "util/text.h"

namespace orvane {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kStartOfCodeStream = "\xFF\x4F";
constexpr std::string_view kImageSize = "\xFF\x51";
constexpr std::string_view kTileLengths = "\xFF\x55";
constexpr std::string_view kPacketLengths = "\xFF\x57";
constexpr std::string_view kPackedHeaders = "\xFF\x60";
constexpr std::string_view kComment = "\xFF\x64";
constexpr std::string_view kStartOfTile = "\xFF\x90";
constexpr std::string_view kStartOfData = "\xFF\x93";
constexpr std::string_view kEndOfCodeStream = "\xFF\xD9";
// The suffix takes the length from the literal. Without it the view would end at the first zero
// byte and be empty, and every file would seem to begin with it.
constexpr std::string_view kSignatureBox = "\0\0\0\x0CjP  "sv;

constexpr std::size_t kMarkerSize = 2;

/// A big-endian number in a marker segment or a box, counted from its first byte.
struct Field {
  std::size_t Offset;
  std::size_t Size;

  /// What lies beyond the end of `bytes` reads as zeros.
  std::uint64_t In(std::string_view bytes) const {
    std::uint64_t value = 0;
    for (std::size_t at = Offset; at < Offset + Size; ++at) {
      // The cast to an unsigned byte keeps bytes from 0x80 up from spreading their sign over the
      // higher bits.
      value = value << 8 | (at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0);
    }
    return value;
  }

  void Set(std::string& bytes, std::uint64_t value) const {
    // Writes from the last byte to the first and drops what does not fit in Size bytes. Unlike In,
    // it needs `bytes` to reach the end of the field.
    for (std::size_t at = Offset + Size; at-- > Offset; value >>= 8) bytes[at] = static_cast<char>(value);
  }
};

constexpr Field kSegmentLength{2, 2};

constexpr Field kBoxLength{0, 4};
constexpr Field kLongBoxLength{8, 8};

// The marker's 2 bytes and a stated length of 41.
constexpr std::size_t kSizeSegmentOfOneComponent = 43;
constexpr Field kRight{6, 4}, kBottom{10, 4}, kLeft{14, 4}, kTop{18, 4};
constexpr Field kTileWidth{22, 4}, kTileHeight{26, 4}, kTilesLeft{30, 4}, kTilesTop{34, 4};
constexpr Field kSampleSpacingX{41, 1}, kSampleSpacingY{42, 1};

constexpr std::size_t kTileSegmentSize = 12;
constexpr Field kTileIndex{4, 2}, kTilePartLength{6, 4}, kTilePartCount{11, 1};

constexpr std::size_t kCommentTextOffset = 6;
constexpr std::size_t kLongestComment = 125;
constexpr std::string_view kBoundsWord = "Orvane";

// Coordinates are capped here so that sums of them fit an int: TileLayout::Across adds up to
// three, and 3 * 2^28 is 805306368.
constexpr std::uint64_t kLargestCoordinate = 1 << 28;
constexpr std::int64_t kMostTiles = 65535;
constexpr std::int64_t kMostSamplesInTile = std::int64_t{1} << 26;
constexpr std::int64_t kMostSamplesInImage = std::int64_t{1} << 33;
constexpr std::size_t kLongestMainHeader = 1 << 20;

// Takes a number off the front of `text`, so that calls in a row read a list. Blanks and a plus
// sign are dropped first, because from_chars accepts neither.
std::optional<double> TakeNumber(std::string_view& text) {
  text = TrimLeft(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(end - text.data());
  return number;
}

}  // namespace

/// The bytes of the file, in any order and from any thread.
class Jp2File::Source {
 public:
  /// Nobody else sees the source before it is returned.
  static std::unique_ptr<Source> Open(std::string_view path) NO_THREAD_SAFETY_ANALYSIS {
    auto source = std::make_unique<Source>();
    source->file_ = ArchiveFile::Open(path);
    // Reaching a tile of a deflated member would mean inflating all that lies before it, and holding it whole would
    // take as much memory as the file.
    if (!source->file_ || source->file_->IsCompressed()) return nullptr;
    // A stored member is read where its tiles lie, so it is checked once, whole, before any of it is used.
    return source->file_->VerifyChecksum() ? std::move(source) : nullptr;
  }

  std::uint64_t Size() const {
    const ScopedLock lock(mutex_);
    return file_->Size();
  }

  std::optional<std::uint32_t> Checksum() const {
    const ScopedLock lock(mutex_);
    return file_->Checksum();
  }

  /// Short at the end of the file.
  std::string Read(std::uint64_t offset, std::uint64_t size) const {
    const ScopedLock lock(mutex_);
    const std::uint64_t end = file_->Size();
    // A damaged length can state any size, so one beyond the limit yields nothing rather than a
    // huge allocation. Callers see it as a short read.
    if (offset >= end || size > ArchiveFile::kDefaultLimit) return {};
    std::string bytes(std::min(size, end - offset), '\0');
    bytes.resize(file_->Seek(offset) ? file_->Read(bytes.data(), bytes.size()) : 0);
    return bytes;
  }

  /// A whole marker segment, marker included; empty when it is damaged.
  std::string ReadSegment(std::uint64_t offset) const {
    // The stated length counts its own two bytes but not the marker: 41 stated makes a segment of
    // 43.
    const std::uint64_t size = kMarkerSize + kSegmentLength.In(Read(offset, 2 * kMarkerSize));
    std::string segment = Read(offset, size);
    // A segment that passes has at least 4 bytes, so the loops that step from one to the next
    // always move on. Past the end of the file the length reads as zero, which fails here too.
    if (size < 2 * kMarkerSize || segment.size() != size || segment[0] != '\xFF') segment.clear();
    return segment;
  }

  bool HasAt(std::uint64_t offset, std::string_view bytes) const { return Read(offset, bytes.size()) == bytes; }

 private:
  mutable PrivateMutex mutex_{"JPEG 2000 source"};
  /// Set once, before the source is shared; the lock guards the file's position.
  std::unique_ptr<ArchiveFile> file_ PT_GUARDED_BY(mutex_);
};

Rect TileLayout::Area(int index) const {
  // With an image 1000 wide, tiles 400 wide and the first at -100, there are 3 tiles across. Tile
  // 2 spans 700 to 1100 and is cut to 1000, so its area is 300 wide.
  const Rect tile = Rect::At(FirstTile + Point{index % Across() * Tile.Width, index / Across() * Tile.Height}, Tile);
  return {std::max(tile.Left, 0), std::max(tile.Top, 0), std::min(tile.Right, Image.Width),
          std::min(tile.Bottom, Image.Height)};
}

Jp2File::Jp2File(std::unique_ptr<Source> source) : source_(std::move(source)) {}
// Defined here, where Source is complete, as the unique_ptr needs it to be.
Jp2File::~Jp2File() = default;

std::unique_ptr<Jp2File> Jp2File::Open(std::string_view path) {
  auto source = Source::Open(path);
  if (!source) return nullptr;
  std::unique_ptr<Jp2File> file(new Jp2File(std::move(source)));
  const auto stream = file->FindCodeStream();
  if (!stream) return nullptr;
  std::uint64_t offset = stream->Offset;
  // ReadMainHeader moves `offset` on to the first tile part and gives parts_of_tiles_ its size, so
  // it has to come before IndexTileParts.
  if (!file->ReadMainHeader(offset) || !file->IndexTileParts(offset, stream->Offset + stream->Size)) return nullptr;

  RasterGrid& grid = file->grid_;
  grid.Columns = file->layout_.Image.Width;
  grid.Rows = file->layout_.Image.Height;
  // ReadImageSize has refused an empty image, so Columns is above zero.
  grid.Step = (grid.Bounds.East - grid.Bounds.West) / grid.Columns;
  return grid.IsPlausible() ? std::move(file) : nullptr;
}

std::optional<Jp2File::Extent> Jp2File::FindCodeStream() const {
  const std::uint64_t end = source_->Size();
  // Without the signature box the whole file is taken for a bare code stream.
  if (!source_->HasAt(0, kSignatureBox)) return Extent{0, end};
  for (std::uint64_t offset = 0; offset < end;) {
    const std::string box = source_->Read(offset, 16);
    const bool is_long = kBoxLength.In(box) == 1;
    const std::uint64_t header_size = is_long ? 16 : 8;
    const std::uint64_t stated = (is_long ? kLongBoxLength : kBoxLength).In(box);
    // A stated length of 0 means that the box runs to the end of the file, and 1 that the real
    // length follows in 8 bytes. In a file of 1000 bytes, a box at 85 that states 0 is 915 long,
    // and its content starts at 93 with 907 bytes.
    const std::uint64_t length = stated == 0 ? end - offset : std::min(stated, end - offset);
    // Besides refusing a damaged box, this keeps the walk from standing still on a length too
    // small to move it on.
    if (length < header_size) break;
    if (source_->HasAt(offset + kBoxLength.Size, "jp2c")) return Extent{offset + header_size, length - header_size};
    offset += length;
  }
  return std::nullopt;
}

bool Jp2File::ReadMainHeader(std::uint64_t& offset) {
  if (!source_->HasAt(offset, kStartOfCodeStream)) return false;
  offset += kMarkerSize;
  size_segment_ = source_->ReadSegment(offset);
  if (!ReadImageSize(size_segment_)) return false;
  offset += size_segment_.size();

  // At the end of the file no tile is found and ReadSegment comes back empty, so the loop ends
  // there with false.
  while (!source_->HasAt(offset, kStartOfTile)) {
    const std::string segment = source_->ReadSegment(offset);
    // Packet headers gathered here would tie each tile to all the others.
    if (segment.empty() || segment.starts_with(kPackedHeaders) || segment.starts_with(kImageSize)) return false;
    if (segment.starts_with(kComment)) {
      if (!ReadComment(segment)) return false;
    } else if (!segment.starts_with(kTileLengths) && !segment.starts_with(kPacketLengths)) {
      // What goes into the stream of each tile. The tables of lengths are left out, because they
      // describe the tiles of the whole file and would not fit a stream of one.
      coding_segments_ += segment;
    }
    if (coding_segments_.size() > kLongestMainHeader) return false;
    offset += segment.size();
  }
  return true;
}

bool Jp2File::ReadImageSize(std::string_view segment) {
  if (!segment.starts_with(kImageSize) || segment.size() != kSizeSegmentOfOneComponent) return false;
  if (kSampleSpacingX.In(segment) != 1 || kSampleSpacingY.In(segment) != 1) return false;
  const auto pair = [&](Field x, Field y) {
    // Capped before the cast, as a four-byte field can exceed an int.
    return Point{static_cast<int>(std::min(x.In(segment), kLargestCoordinate)),
                 static_cast<int>(std::min(y.In(segment), kLargestCoordinate))};
  };
  image_origin_ = pair(kLeft, kTop);
  // The segment gives positions on the reference grid. Taking the origin off makes the image's
  // corner pixel (0, 0), which the layout counts from.
  const Point image = pair(kRight, kBottom) - image_origin_;
  const Point tile = pair(kTileWidth, kTileHeight);
  const Point first = pair(kTilesLeft, kTilesTop) - image_origin_;
  // Tile 0 must hold pixel (0, 0): it starts at or before it and reaches beyond it. That also
  // makes the tile's sides positive, so TileLayout never divides by zero, nor a negative distance
  // for a pixel of the image.
  if (image.X <= 0 || image.Y <= 0 || first.X > 0 || first.Y > 0 || first.X + tile.X <= 0 || first.Y + tile.Y <= 0) {
    return false;
  }
  layout_ = {{image.X, image.Y}, {tile.X, tile.Y}, first};

  // Multiplies in 64 bits, as two sides of up to 2^28 give 2^56.
  const auto product = [](std::int64_t a, std::int64_t b) { return a * b; };
  if (product(layout_.Across(), layout_.Down()) > kMostTiles || product(image.X, image.Y) > kMostSamplesInImage ||
      product(std::min(tile.X, image.X), std::min(tile.Y, image.Y)) > kMostSamplesInTile) {
    return false;
  }
  parts_of_tiles_.resize(layout_.Across() * layout_.Down());
  return true;
}

// Each comment has to hold the word and four numbers, or the file is refused; with several, the
// last one sets the bounds.
bool Jp2File::ReadComment(std::string_view segment) {
  std::string_view text = segment.substr(std::min(kCommentTextOffset, segment.size()));
  const std::size_t word = text.find(kBoundsWord);
  if (text.size() > kLongestComment || word == std::string_view::npos) return false;
  text.remove_prefix(word + kBoundsWord.size());
  double numbers[4];
  for (double& number : numbers) {
    const auto taken = TakeNumber(text);
    if (!taken) return false;
    number = *taken;
  }
  // Either order of a pair will do: "7 6 46 47" gives west 6, east 7, south 46 and north 47.
  const auto [west, east] = std::minmax(numbers[0], numbers[1]);
  const auto [south, north] = std::minmax(numbers[2], numbers[3]);
  grid_.Bounds = {west, south, east, north};
  return true;
}

bool Jp2File::ReadTilePartHeader(std::uint64_t offset, std::uint64_t end) {
  while (offset < end && !source_->HasAt(offset, kStartOfData)) {
    const std::string segment = source_->ReadSegment(offset);
    if (segment.empty() || (segment.starts_with(kComment) && !ReadComment(segment))) return false;
    offset += segment.size();
  }
  // A segment that runs beyond the tile part leaves `offset` past its end, and the file is
  // refused.
  return offset <= end;
}

bool Jp2File::IndexTileParts(std::uint64_t offset, std::uint64_t end) {
  std::size_t parts_announced_for_first_tile = 0;
  while (offset < end) {
    if (source_->HasAt(offset, kEndOfCodeStream)) return true;
    const std::string segment = source_->ReadSegment(offset);
    if (!segment.starts_with(kStartOfTile) || segment.size() != kTileSegmentSize) return false;
    const std::uint64_t index = kTileIndex.In(segment);
    std::uint64_t length = kTilePartLength.In(segment);
    if (length == 0) {
      // The last part need not state its length.
      if (!source_->HasAt(end - kMarkerSize, kEndOfCodeStream)) return false;
      // With the stream's end at 5000 and the part at 4000, its length is 998, up to the end
      // marker.
      length = end - kMarkerSize - offset;
    }
    // Comparing with what is left, rather than adding to `offset`, cannot overflow. The lower
    // limit keeps the loop moving.
    if (index >= parts_of_tiles_.size() || length < kTileSegmentSize || length > end - offset) return false;
    if (!ReadTilePartHeader(offset + kTileSegmentSize, offset + length)) return false;
    // A count of 0 means that the part does not state it, and the maximum passes over it.
    if (index == 0)
      parts_announced_for_first_tile = std::max(parts_announced_for_first_tile, kTilePartCount.In(segment));
    // A tile's parts stay in file order, in which BuildTileStream joins them.
    parts_of_tiles_[index].push_back({offset, length});
    offset += length;
  }
  // Reached when the stream stops without its end marker. Later tiles may then be lacking, but
  // tile 0 must have all the parts that it announced.
  return parts_of_tiles_[0].size() >= parts_announced_for_first_tile;
}

// The code stream of an image that consists of this one tile. The tile keeps its place on the reference grid, on which
// its wavelet transform depends.
std::string Jp2File::BuildTileStream(int index) const {
  const Rect area = layout_.Area(index).Moved(image_origin_);
  std::string size = size_segment_;
  // Image and tile get the same corner and size, which makes exactly one tile. An area from 700 to
  // 1000 gives a left edge of 700 for both, and a tile width of 300.
  const std::pair<Field, int> fields[] = {
      {kLeft, area.Left},      {kTop, area.Top},      {kRight, area.Right},       {kBottom, area.Bottom},
      {kTilesLeft, area.Left}, {kTilesTop, area.Top}, {kTileWidth, area.Width()}, {kTileHeight, area.Height()}};
  for (const auto& [field, value] : fields) field.Set(size, value);

  std::string stream = std::string(kStartOfCodeStream) + size + coding_segments_;
  for (const Extent& extent : parts_of_tiles_[index]) {
    std::string part = source_->Read(extent.Offset, extent.Size);
    // The empty stream then fails to decode, so DecodeTile returns nothing.
    if (part.size() != extent.Size) return {};
    // The only tile of the new stream has to be number 0. The stated length stays true, since the
    // part is copied whole; one that states none is the last, and the end marker follows it here
    // as well.
    kTileIndex.Set(part, 0);
    stream += part;
  }
  return stream += kEndOfCodeStream;
}

std::uint64_t Jp2File::Size() const { return source_->Size(); }

std::optional<std::uint32_t> Jp2File::Checksum() const { return source_->Checksum(); }

std::optional<std::vector<std::int16_t>> Jp2File::DecodeTile(int index) const {
  return DecodeCodeStream(BuildTileStream(index), layout_.Area(index).Extent());
}

}  // namespace orvane
