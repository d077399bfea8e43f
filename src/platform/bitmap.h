#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

/// A picture in memory. Draw into it with a Canvas, or write its rows directly.
class Bitmap {
 public:
  /// 0xAARRGGBB, with the colour already multiplied by the opacity.
  using Pixel = std::uint32_t;

  static constexpr Pixel ToPixel(Colour c) { return 0xFF000000u | c.Red << 16 | c.Green << 8 | c.Blue; }

  Bitmap() = default;
  /// An opaque picture: every pixel written into it must come from ToPixel.
  explicit Bitmap(Size size, Colour fill = kWhite);
  /// A picture that shows what lies beneath wherever nothing has been drawn.
  static Bitmap SeeThrough(Size size);

  Size Extent() const { return size_; }
  int Width() const { return size_.Width; }
  int Height() const { return size_.Height; }
  Rect Area() const { return Rect::At({}, size_); }
  bool IsEmpty() const { return pixels_.empty(); }
  bool IsOpaque() const { return opaque_; }

  /// Rows follow each other without gaps.
  std::span<Pixel> Row(int y) { return std::span(pixels_).subspan(Offset(y), size_.Width); }
  std::span<const Pixel> Row(int y) const { return std::span(pixels_).subspan(Offset(y), size_.Width); }
  Colour At(Point point) const { return Colour::FromRgb(Row(point.Y)[point.X]); }

  /// How many pixels of the area have exactly this colour.
  int Count(Colour colour, Rect area) const;
  int Count(Colour colour) const { return Count(colour, Area()); }

  Bitmap Cropped(Rect area) const;
  /// False when the file cannot be written.
  bool SavePng(const std::string& path) const;

  bool operator==(const Bitmap&) const = default;

 private:
  std::size_t Offset(int y) const { return static_cast<std::size_t>(y) * size_.Width; }

  Size size_;
  bool opaque_ = true;
  std::vector<Pixel> pixels_;
};

}  // namespace orvane
