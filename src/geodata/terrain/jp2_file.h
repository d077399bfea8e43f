#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/terrain/raster.h"
#include "platform/pixels.h"
#include "util/archive.h"

namespace orvane {

/// How an image is cut into tiles, which are numbered row by row. Pixel (0, 0) is the image's north-west corner.
struct TileLayout {
  Size Image;
  Size Tile;
  Point FirstTile;  ///< The corner of tile 0, which may lie before the image's.

  int Across() const { return (Image.Width - FirstTile.X + Tile.Width - 1) / Tile.Width; }
  int Down() const { return (Image.Height - FirstTile.Y + Tile.Height - 1) / Tile.Height; }
  int IndexAt(Point pixel) const {
    return (pixel.Y - FirstTile.Y) / Tile.Height * Across() + (pixel.X - FirstTile.X) / Tile.Width;
  }
  /// The part of a tile that lies within the image.
  Rect Area(int index) const;
};

/// A JPEG 2000 file, boxed or a bare code stream, with one component and its bounds in a comment:
/// "Orvane <longitude> <longitude> <latitude> <latitude>".
///
/// Opening notes where every tile lies in the file, so any tile can be decoded on its own and on any thread.
class Jp2File {
 public:
  /// Null when the file is missing, its structure is damaged or it is not of the kind described above, and when it is
  /// a deflated member of an archive: only a stored one can be read where its tiles lie.
  static std::unique_ptr<Jp2File> Open(std::string_view path);

  const RasterGrid& Grid() const { return grid_; }
  const TileLayout& Layout() const { return layout_; }
  int TileCount() const { return static_cast<int>(parts_of_tiles_.size()); }
  /// A file that was cut off between two tiles lacks the later ones.
  bool HasTile(int index) const { return !parts_of_tiles_[index].empty(); }

  /// The samples of a tile's area, row by row; nothing when they are damaged. Thread-safe.
  std::optional<std::vector<std::int16_t>> DecodeTile(int index) const;

  /// In bytes.
  std::uint64_t Size() const;
  /// The CRC-32 of all of it, which a plain file is read through for; nothing when that fails.
  std::optional<std::uint32_t> Checksum() const;

  ~Jp2File();

 private:
  class Source;
  struct Extent {
    std::uint64_t Offset;
    std::uint64_t Size;
  };

  explicit Jp2File(std::unique_ptr<Source> source);

  std::optional<Extent> FindCodeStream() const;
  bool ReadMainHeader(std::uint64_t& offset);
  bool ReadImageSize(std::string_view segment);
  bool ReadComment(std::string_view segment);
  bool ReadTilePartHeader(std::uint64_t offset, std::uint64_t end);
  bool IndexTileParts(std::uint64_t offset, std::uint64_t end);
  std::string BuildTileStream(int index) const;

  std::unique_ptr<Source> source_;
  RasterGrid grid_;
  TileLayout layout_;
  Point image_origin_;        ///< On the code stream's reference grid.
  std::string size_segment_;  ///< With its marker.
  std::string coding_segments_;
  std::vector<std::vector<Extent>> parts_of_tiles_;
};

}  // namespace orvane
