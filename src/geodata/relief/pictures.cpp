/*
 * Each function describes its result as a colour for a given pixel, and Generate calls that
 * description for every pixel of a new bitmap. The two blurs share Mean, one along a row and the
 * other along a column, so applying both in turn averages over a square.
 */
#include "geodata/relief/pictures.h"

#include <algorithm>

namespace orvane {
namespace {

template <typename PixelAt>
Bitmap Generate(Size size, PixelAt pixel_at) {
  Bitmap picture(size);
  for (int y = 0; y < size.Height; ++y) {
    const auto row = picture.Row(y);
    for (int x = 0; x < size.Width; ++x) row[x] = Bitmap::ToPixel(pixel_at(x, y));
  }
  return picture;
}

/// Of the places of a line of `length` that lie within `radius` of `centre`.
template <typename ColourAt>
Colour Mean(int centre, int radius, int length, ColourAt colour_at) {
  // The window is cut at the ends of the line and the sum divided by what remains, so edges do not
  // darken. With centre 0, radius 2 and length 10, three places are averaged.
  const int first = std::max(centre - radius, 0);
  const int count = std::min(centre + radius + 1, length) - first;
  int red = 0;
  int green = 0;
  int blue = 0;
  for (int place = first; place < first + count; ++place) {
    const Colour colour = colour_at(place);
    red += colour.Red;
    green += colour.Green;
    blue += colour.Blue;
  }
  const auto mean = [&](int sum) { return static_cast<std::uint8_t>(sum / count); };
  return {mean(red), mean(green), mean(blue)};
}

}  // namespace

Bitmap FromRgbRows(std::span<const std::uint8_t> bytes, int width) {
  if (width <= 0) return {};
  // Both divisions round down: 20 bytes at width 2 hold 6 whole pixels, hence 3 rows.
  return Generate({width, static_cast<int>(bytes.size() / 3 / width)}, [&](int x, int y) {
    const auto pixel = bytes.subspan(3 * (static_cast<std::size_t>(y) * width + x));
    return Colour{pixel[0], pixel[1], pixel[2]};
  });
}

Bitmap ScaleUp(const Bitmap& picture, int factor) {
  return Generate({picture.Width() * factor, picture.Height() * factor}, [&](int x, int y) {
    return picture.At({x / factor, y / factor});
  });
}

Bitmap BlurHorizontal(const Bitmap& picture, int radius) {
  return Generate(picture.Extent(), [&](int x, int y) {
    return Mean(x, radius, picture.Width(), [&](int column) { return picture.At({column, y}); });
  });
}

Bitmap BlurVertical(const Bitmap& picture, int radius) {
  return Generate(picture.Extent(), [&](int x, int y) {
    return Mean(y, radius, picture.Height(), [&](int row) { return picture.At({x, row}); });
  });
}

}  // namespace orvane
