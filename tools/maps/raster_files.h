#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geodata/terrain/raster.h"

namespace orvane {

/// A raster with all its samples, row by row from the north.
struct RasterData {
  RasterGrid Grid;
  std::vector<std::int16_t> Samples;

  std::int16_t& At(int column, int row) { return Samples[static_cast<std::size_t>(row) * Grid.Columns + column]; }
};

/// Cells `step` degrees square that hold `value` of their centres.
RasterData SampleRaster(ScreenBounds bounds, double step, const std::function<double(GeoPoint)>& value);

/// From -1 to 1, unrelated from one pair of whole numbers to the next.
double LatticeValue(std::int64_t x, std::int64_t y);
/// The same, blended between the whole numbers.
double SmoothNoise(double x, double y);

/// Invented mountains, from 200 m to about 3,000 m, as rough as real ones. The same everywhere on every run.
double InventedHeight(GeoPoint position);

/// The bytes of a raw grid file.
std::string EncodeRawGrid(const RasterData& raster);

struct Jp2Options {
  int TileSide = 256;
  bool Boxed = true;  ///< Otherwise a bare code stream.
  /// In place of the comment that gives the bounds.
  std::optional<std::string> Comment;
};

/// The bytes of a lossless JPEG 2000 terrain or forecast file. Throws std::runtime_error when the encoder refuses.
std::string EncodeJp2(const RasterData& raster, const Jp2Options& options = {});

std::string BoundsComment(const ScreenBounds& bounds);

/// The overview file that goes beside `jp2`, the bytes that EncodeJp2 made of `raster`, as the program would find it by
/// decoding them (see OverviewBeside).
std::string EncodeOverviewFile(const RasterData& raster, std::string_view jp2);

}  // namespace orvane
