/*
 * Supplies the small value types for places, areas and colours that drawing and input share.
 * Rectangles are half-open, so a width is simply Right minus Left, and neighbours that share an
 * edge have no pixel in common. Edges that meet or cross make a rectangle empty; no function here
 * reports that as an error.
 */
#pragma once

#include <cstdint>

namespace orvane {

/// A pixel. X grows to the right and Y downwards.
struct Point {
  int X = 0;
  int Y = 0;

  friend constexpr Point operator+(Point a, Point b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr Point operator*(Point a, int factor) { return {a.X * factor, a.Y * factor}; }
  bool operator==(const Point&) const = default;
};

/// A place between pixels, or far outside the screen. Whole numbers are the centres of pixels.
struct PointF {
  double X = 0;
  double Y = 0;

  constexpr PointF() = default;
  constexpr PointF(double x, double y) : X(x), Y(y) {}
  // Not explicit, so that a Point can be passed where a PointF is wanted, as to Rect::Contains.
  constexpr PointF(Point pixel) : X(pixel.X), Y(pixel.Y) {}

  friend constexpr PointF operator+(PointF a, PointF b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr PointF operator-(PointF a, PointF b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr PointF operator*(PointF a, double factor) { return {a.X * factor, a.Y * factor}; }
  bool operator==(const PointF&) const = default;
};

struct Size {
  int Width = 0;
  int Height = 0;

  bool operator==(const Size&) const = default;
};

/// Right and Bottom lie just outside the rectangle.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr Rect At(Point corner, Size size) {
    return {corner.X, corner.Y, corner.X + size.Width, corner.Y + size.Height};
  }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr Size Extent() const { return {Width(), Height()}; }
  constexpr Point TopLeft() const { return {Left, Top}; }
  // The division cuts towards zero: edges 0 and 5 give 2, while -5 and 0 give -2.
  constexpr Point Centre() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // With Left 0 and Right 10, an X of 9.5 is inside and 10 is not.
  constexpr bool Contains(PointF p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  constexpr Rect Moved(Point by) const { return {Left + by.X, Top + by.Y, Right + by.X, Bottom + by.Y}; }
  // A negative amount shrinks: a rectangle 4 wide, grown by -2, is empty.
  constexpr Rect Grown(int by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
  /// Empty when the two do not overlap.
  constexpr Rect Intersection(Rect other) const {
    // Without overlap the edges cross: 0 to 10 with 20 to 30 gives Left 20 and Right 10, a width
    // of -10. Ask IsEmpty before using the size.
    return {Left > other.Left ? Left : other.Left, Top > other.Top ? Top : other.Top,
            Right < other.Right ? Right : other.Right, Bottom < other.Bottom ? Bottom : other.Bottom};
  }
  /// The smallest rectangle around both. An empty one adds nothing.
  constexpr Rect Union(Rect other) const {
    // Otherwise an empty rectangle at the origin would stretch the result as far as the origin.
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() ? other : *this;
    return {Left < other.Left ? Left : other.Left, Top < other.Top ? Top : other.Top,
            Right > other.Right ? Right : other.Right, Bottom > other.Bottom ? Bottom : other.Bottom};
  }
  // Compares edges, so two empty rectangles can be unequal.
  bool operator==(const Rect&) const = default;
};

struct Colour {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  /// From 0xRRGGBB.
  static constexpr Colour FromRgb(std::uint32_t rgb) {
    // Each cast keeps the lowest eight bits: 0x123456 gives 0x12, 0x34 and 0x56.
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
  }

  bool operator==(const Colour&) const = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

}  // namespace orvane
