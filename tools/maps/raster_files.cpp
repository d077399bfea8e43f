/*
 * Makes rasters out of invented functions and encodes them as raw grids, JPEG 2000 files and
 * overview files. SampleRaster asks a function for the value at the centre of each cell; for
 * terrain that is InventedHeight, which sums octaves of SmoothNoise, itself blended from the
 * hashed numbers of LatticeValue. No state is kept between calls, so the same position gives the
 * same height in whichever raster it lies. EncodeJp2 has OpenJPEG write into a buffer in memory,
 * and EncodeOverviewFile needs the bytes that came out of it.
 */
#include "maps/raster_files.h"

#include <fmt/core.h>
#include <openjpeg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "geodata/terrain/kept_overview.h"
#include "geodata/terrain/tile_cache.h"
#include "util/binary.h"

namespace orvane {
namespace {

/// Where the encoder writes. It goes back to fill in lengths.
struct OutputBuffer {
  std::string Bytes;
  // Where the next write goes. It may lie before the end of the bytes, or past it after a skip.
  std::size_t Position = 0;

  static OutputBuffer& Of(void* buffer) { return *static_cast<OutputBuffer*>(buffer); }

  // The stream keeps a bare pointer to this buffer and does not own it, so the buffer must neither
  // move nor go before the stream does.
  void Attach(opj_stream_t* stream) {
    opj_stream_set_user_data(stream, this, nullptr);
    opj_stream_set_write_function(stream, [](void* bytes, OPJ_SIZE_T size, void* buffer) {
      OutputBuffer& out = Of(buffer);
      // A skip may have gone past the end, where replace would throw; the gap is filled with
      // zeros. The replacement then overwrites what is there and appends the rest: 4 bytes at
      // position 8 of 10 overwrite two and leave 12.
      out.Bytes.resize(std::max(out.Bytes.size(), out.Position));
      out.Bytes.replace(out.Position, size, static_cast<const char*>(bytes), size);
      out.Position += size;
      return size;
    });
    opj_stream_set_skip_function(stream, [](OPJ_OFF_T count, void* buffer) {
      Of(buffer).Position += count;
      return count;
    });
    opj_stream_set_seek_function(stream, [](OPJ_OFF_T position, void* buffer) -> OPJ_BOOL {
      Of(buffer).Position = position;
      return OPJ_TRUE;
    });
  }
};

auto MakeImage(const RasterData& raster) {
  const auto width = static_cast<OPJ_UINT32>(raster.Grid.Columns);
  const auto height = static_cast<OPJ_UINT32>(raster.Grid.Rows);
  opj_image_cmptparm_t component{.dx = 1, .dy = 1, .w = width, .h = height, .prec = 16, .sgnd = 1};
  std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)> image(opj_image_create(1, &component, OPJ_CLRSPC_GRAY),
                                                                   opj_image_destroy);
  if (!image) throw std::runtime_error("no room for the image");
  // The library leaves the image's extent at zero, and the encoder divides this extent into tiles,
  // not the size of the component.
  image->x1 = width;
  image->y1 = height;
  // Widens the samples to the library's 32-bit ones. There must be as many as the grid has cells,
  // since the copy goes by their number and not by the room.
  std::ranges::copy(raster.Samples, image->comps->data);
  return image;
}

}  // namespace

// The values must fit into 16 bits once rounded. Rows and columns are rounded as well, because a
// quotient that comes out as 511.9999 would otherwise lose a row.
RasterData SampleRaster(ScreenBounds bounds, double step, const std::function<double(GeoPoint)>& value) {
  RasterData raster{{bounds, step, static_cast<int>(std::lround((bounds.North - bounds.South) / step)),
                     static_cast<int>(std::lround((bounds.East - bounds.West) / step))}};
  for (int row = 0; row < raster.Grid.Rows; ++row) {
    for (int column = 0; column < raster.Grid.Columns; ++column) {
      raster.Samples.push_back(static_cast<std::int16_t>(std::lround(value(raster.Grid.CellCentre(column, row)))));
    }
  }
  return raster;
}

double LatticeValue(std::int64_t x, std::int64_t y) {
  // Unsigned, so that the products may wrap round and negative coordinates work as well.
  std::uint64_t bits =
      static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15 + static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4F;
  bits = (bits ^ bits >> 31) * 0xD6E8FEB86659FD93;
  // The top 16 bits, 0 to 65,535, become -1 to just under 1; 32,768 gives 0.
  return static_cast<double>(bits >> 48) / 32768 - 1;
}

double SmoothNoise(double x, double y) {
  // Rounds down and not towards zero, so that the share stays between 0 and 1 west of zero too:
  // -0.3 lies in cell -1 with a share of 0.7.
  const auto left = static_cast<std::int64_t>(std::floor(x));
  const auto top = static_cast<std::int64_t>(std::floor(y));
  // The curve is level at both ends, so the noise has no creases where cells meet. A share of 0.25
  // counts as 0.156.
  const auto blend = [](double from, double to, double share) {
    return from + (to - from) * share * share * (3 - 2 * share);
  };
  const auto along = [&](std::int64_t row) {
    return blend(LatticeValue(left, row), LatticeValue(left + 1, row), x - static_cast<double>(left));
  };
  return blend(along(top), along(top + 1), y - static_cast<double>(top));
}

double InventedHeight(GeoPoint position) {
  constexpr int kOctaves = 8;
  double x = position.Longitude * 2.5;
  double y = position.Latitude * 3.5;
  double amplitude = 1;
  double roughness = 0;
  for (int octave = 0; octave < kOctaves; ++octave) {
    // Folding the noise makes valley floors, and turning each octave hides the lattice.
    roughness += amplitude * std::abs(SmoothNoise(x, y));
    // Doubles the scale and turns by about 37 degrees, as 1.6 and 1.2 are the sides of a right
    // triangle with a hypotenuse of 2. The line for y still needs the old x, hence the extra
    // variable.
    const double turned_x = 1.6 * x + 1.2 * y;
    y = 1.6 * y - 1.2 * x;
    x = turned_x;
    amplitude /= 2;
  }
  // The power of 1.5 flattens the low ground: a roughness of 0.25 gives 363 m and one of 1 gives
  // 1500 m.
  return 200 + 1300 * roughness * std::sqrt(roughness);
}

std::string EncodeRawGrid(const RasterData& raster) {
  const RasterGrid& grid = raster.Grid;
  BinaryWriter file;
  for (const double degrees : {grid.Bounds.West, grid.Bounds.East, grid.Bounds.North, grid.Bounds.South, grid.Step}) {
    file.F64(degrees);
  }
  file.I32(grid.Rows);
  file.I32(grid.Columns);
  for (const std::int16_t sample : raster.Samples) file.I16(sample);
  return file.Data();
}

std::string BoundsComment(const ScreenBounds& bounds) {
  return fmt::format("Orvane {:.9f} {:.9f} {:.9f} {:.9f}", bounds.West, bounds.East, bounds.South, bounds.North);
}

std::string EncodeJp2(const RasterData& raster, const Jp2Options& options) {
  // A copy of its own, since the parameters take a pointer to writable characters, which must last
  // until the encoder is set up.
  std::string comment = options.Comment.value_or(BoundsComment(raster.Grid.Bounds));
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.cp_comment = comment.data();
  parameters.tile_size_on = OPJ_TRUE;
  parameters.cp_tdx = parameters.cp_tdy = options.TileSide;
  // Each resolution halves the tile, so a small one allows fewer: a side of 16 gives 5, down to a
  // single pixel, while 256 would allow 9 and keeps the library's default.
  parameters.numresolution = std::min<int>(parameters.numresolution, std::bit_width<unsigned>(options.TileSide));
  parameters.tcp_numlayers = 1;
  parameters.cp_disto_alloc = 1;

  // Declared before the stream and therefore destroyed after it, as the stream points to it.
  OutputBuffer output;
  const auto image = MakeImage(raster);
  const std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)> codec(
      opj_create_compress(options.Boxed ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K), opj_destroy_codec);
  const std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)> stream(opj_stream_default_create(OPJ_STREAM_WRITE),
                                                                            opj_stream_destroy);
  output.Attach(stream.get());
  // The calls must come in this order, and the first to fail stops the rest. The bytes are
  // complete only after opj_end_compress.
  if (!opj_setup_encoder(codec.get(), &parameters, image.get()) ||
      !opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
      !opj_end_compress(codec.get(), stream.get())) {
    throw std::runtime_error("the JPEG 2000 encoder refused the raster");
  }
  return output.Bytes;
}

std::string EncodeOverviewFile(const RasterData& raster, std::string_view jp2) {
  // Each sample of an overview is the highest of its block of pixels whichever tiles they lie in, so the image can be
  // taken in as one tile.
  const Size image{raster.Grid.Columns, raster.Grid.Rows};
  TerrainTileCache whole({image, image, {0, 0}}, Voids::Filled);
  whole.AddToOverview(0, raster.Samples);
  const OverviewKey key{ComputeCrc32(jp2), jp2.size(), image, TerrainTileCache::kOverviewFormat};
  return EncodeKeptOverview(key, whole.Overview());
}

}  // namespace orvane
