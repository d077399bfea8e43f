/*
 * Colours come from a table with one row per class of values and one column per shade, so that
 * colouring a pixel takes just a lookup. BuildColourTable has to run before Shade, since both the
 * table and the colours it was built from are used there. For terrain, ShadeRow derives two
 * gradients per cell from the matrix, LightVector turns them into a shade, and PixelOf joins the
 * shade with the height.
 */
#include "geodata/relief/shading.h"

#include <algorithm>
#include <cmath>

#include "util/geometry.h"

namespace orvane {
namespace {

constexpr int kClassCount = 256;
constexpr int kTopClass = kClassCount - 1;
constexpr int kDarkestShade = -64;
constexpr int kLightestShade = 63;
constexpr int kShadeCount = kLightestShade - kDarkestShade + 1;

constexpr Colour kShadow{0, 0, 64};
constexpr Colour kSunlight{255, 255, 16};

// Blends towards the shadow or sunlight colour in 128ths. Shade -32 turns a red of 200 into 200 *
// 96 / 128 = 150. Sunlight gets half the weight, at most 31 parts against 63 for shadow.
Colour ApplyShade(Colour colour, int shade) {
  constexpr int kWhole = 128;
  const Colour tint = shade < 0 ? kShadow : kSunlight;
  const int share = shade < 0 ? std::min(-shade, kLightestShade) : shade / 2;
  const auto mix = [&](std::uint8_t Colour::*channel) {
    return static_cast<std::uint8_t>((colour.*channel * (kWhole - share) + tint.*channel * share) / kWhole);
  };
  return {mix(&Colour::Red), mix(&Colour::Green), mix(&Colour::Blue)};
}

/// Towards the light, scaled so that its product with a surface's normal counts in shades.
struct LightVector {
  explicit LightVector(const Lighting& lighting) {
    const double elevation = ToRadians(lighting.Brightness * 80.0 / 255 + 10);
    const double azimuth = ToRadians(lighting.Azimuth);
    const double length = 255.0 * lighting.Contrast / 128;
    Left = static_cast<float>(length * std::sin(azimuth) * std::cos(elevation));
    Top = static_cast<float>(length * std::cos(azimuth) * std::cos(elevation));
    Up = static_cast<float>(length * std::sin(elevation));
  }

  /// Of ground with these gradients towards the right and the bottom of the screen.
  int ShadeOf(float rightwards, float downwards) const {
    const float normal_length = std::sqrt(rightwards * rightwards + downwards * downwards + 1);
    // The dot product of light and unit normal, less what level ground would get, so flat ground
    // comes out as 0. Ground rising to the right faces left, and so brightens when the light comes
    // from the left.
    const float shade = (rightwards * Left + downwards * Top + Up) / normal_length - Up;
    // PixelOf does not check the shade, so this clamp is what keeps its index within the table's
    // row.
    return static_cast<int>(std::min<float>(kLightestShade, std::max<float>(kDarkestShade, shade)));
  }

  float Left;
  float Top;
  float Up;
};

}  // namespace

void ReliefShader::BuildColourTable(const LayerColours& colours) {
  // The ramp is compared by its address, not its entries.
  if (colours == colours_) return;
  colours_ = colours;
  table_.clear();
  for (int value_class = 0; value_class < kClassCount; ++value_class) {
    // The top class also collects every larger value, so on terrain it takes the ramp's last
    // colour.
    const Colour colour = colours.IsTerrain && value_class == kTopClass
                              ? colours.Ramp->back().Shown
                              : LookupColourRamp(value_class << colours.ValueShift, *colours.Ramp, colours.RampShift);
    for (int shade = kDarkestShade; shade <= kLightestShade; ++shade) {
      table_.push_back(Bitmap::ToPixel(ApplyShade(colour, shade)));
    }
  }
}

Bitmap::Pixel ReliefShader::PixelOf(int value, int shade) const {
  if (value <= 0) return Bitmap::ToPixel(colours_.Nothing);
  // Rows of 128 shades, starting at -64. With a ValueShift of 4, value 1000 and shade -10 give
  // class 62 and index 62 * 128 - 10 + 64 = 7990.
  return table_[std::min(value >> colours_.ValueShift, kTopClass) * kShadeCount + shade - kDarkestShade];
}

void ReliefShader::Shade(const HeightMatrix& matrix, const Lighting& lighting, Bitmap& picture) const {
  const Size size = matrix.Extent();
  if (picture.Extent() != size) picture = Bitmap(size);
  // Slopes mean little once a cell of the raster covers a quarter of the map.
  const bool shaded = colours_.IsTerrain && matrix.EffectiveSpan() <= std::min(size.Width, size.Height) / 4;
  for (int row = 0; row < size.Height; ++row) {
    if (shaded) {
      ShadeRow(matrix, row, lighting, picture);
    } else {
      std::transform(matrix.Row(row), matrix.Row(row) + size.Width, picture.Row(row).begin(),
                     [this](int value) { return PixelOf(value, 0); });
    }
  }
}

void ReliefShader::ShadeRow(const HeightMatrix& matrix, int row, const Lighting& lighting, Bitmap& picture) const {
  const LightVector light(lighting);
  const Size size = matrix.Extent();
  const int span = matrix.EffectiveSpan();
  const auto cell = static_cast<float>(matrix.CellGroundSize());
  // Rise over distance in metres, with heights below zero taken as sea level. The caller passes
  // the actual number of cells between the two samples, because the span is cut short at the
  // edges: with a span of 2, column 0 compares columns 0 and 2.
  const auto gradient = [&](int from, int to, int cells) {
    // The rim of a void is no cliff.
    const int rise = from == kNoData || to == kNoData ? 0 : std::max(to, 0) - std::max(from, 0);
    return static_cast<float>(rise) / (static_cast<float>(cells) * cell);
  };

  const int top = std::max(row - span, 0);
  const int bottom = std::min(row + span, size.Height - 1);
  const std::int16_t* above = matrix.Row(top);
  const std::int16_t* here = matrix.Row(row);
  const std::int16_t* below = matrix.Row(bottom);
  const auto pixels = picture.Row(row);
  for (int column = 0; column < size.Width; ++column) {
    const int left = std::max(column - span, 0);
    const int right = std::min(column + span, size.Width - 1);
    const int shade = light.ShadeOf(gradient(here[left], here[right], right - left),
                                    gradient(above[column], below[column], bottom - top));
    pixels[column] = PixelOf(here[column], shade);
  }
}

}  // namespace orvane
