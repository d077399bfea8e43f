#include "display/map/hatching.h"

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

/// The first pixel at or after a coordinate, from 0 to `size`.
int PixelFrom(double coordinate, int size) {
  const double inside = std::clamp<double>(coordinate, 0, size);
  const int whole = static_cast<int>(inside);
  return whole + (whole < inside);
}

/// Cuts the segment to the box. False when nothing of it lies within, or it is not finite.
bool ClipToBox(PointF& from, PointF& to, double left, double top, double right, double bottom) {
  double start = 0, end = 1;
  const PointF along = to - from;
  // Each side in turn: where the segment enters or leaves the half-plane within it.
  for (const auto& [offset, direction] : {std::pair{from.X - left, -along.X}, std::pair{right - from.X, along.X},
                                          std::pair{from.Y - top, -along.Y}, std::pair{bottom - from.Y, along.Y}}) {
    if (!std::isfinite(offset) || !std::isfinite(direction)) return false;
    if (direction == 0) {
      if (offset < 0) return false;
      continue;
    }
    const double share = offset / direction;
    if (direction < 0) {
      start = std::max(start, share);
    } else {
      end = std::min(end, share);
    }
  }
  if (start > end) return false;
  to = from + along * end;
  from = from + along * start;
  return true;
}

void PaintRun(std::span<Bitmap::Pixel> pixels, Point start, const Brush& brush) {
  const int side = brush.Tile.Side;
  const unsigned bits = brush.Tile.Rows[start.Y % side];
  const Bitmap::Pixel ink = brush.Ink == kWhite ? 0 : Bitmap::ToPixel(brush.Ink);
  // Most of a wide map is left empty or filled solid.
  if (const unsigned all = (1u << side) - 1; (bits & all) == 0 || (bits & all) == all) {
    std::ranges::fill(pixels, bits & all ? ink : 0);
    return;
  }
  int phase = start.X % side;
  for (Bitmap::Pixel& pixel : pixels) {
    pixel = bits >> phase & 1 ? ink : 0;
    if (++phase == side) phase = 0;
  }
}

}  // namespace

void Hatching::Begin(const Rect& area) {
  // Only what the last shapes covered needs clearing, and at a wide scale that is a small part of the map.
  if (area.Extent() == area_.Extent() && numbers_.size() == static_cast<std::size_t>(area.Width() * area.Height())) {
    for (int y = inked_.Top; y < inked_.Bottom; ++y) {
      std::fill(Row(y).begin() + inked_.Left, Row(y).begin() + inked_.Right, 0);
    }
  } else {
    numbers_.assign(area.Width() * area.Height(), 0);
  }
  area_ = area;
  inked_ = {};
  brushes_ = {kNoBrush};
  last_ = 0;
  crossings_.resize(area.Height());
}

void Hatching::Ink(const Rect& part) { inked_ = inked_.Union(part); }

std::uint8_t Hatching::NumberOf(const Brush& brush) {
  if (brushes_[last_] == brush) return last_;
  const auto number = std::ranges::find(brushes_, brush) - brushes_.begin();
  if (number == std::ssize(brushes_)) brushes_.push_back(brush);
  return last_ = static_cast<std::uint8_t>(number);
}

void Hatching::AddCrossings(PointF from, PointF to) {
  if (from.Y > to.Y) std::swap(from, to);
  const int first = PixelFrom(from.Y, area_.Height()), end = PixelFrom(to.Y, area_.Height());
  if (first == end) return;
  const double slope = (to.X - from.X) / (to.Y - from.Y);
  for (int y = first; y < end; ++y) crossings_[y].push_back(PixelFrom(from.X + (y - from.Y) * slope, area_.Width()));
}

void Hatching::FillPolygon(std::span<const PointF> points, const Brush& brush) {
  if (points.size() < 3 || brush.Tile == kEmptyPattern) return;
  const PointF corner = area_.TopLeft();
  PointF previous = points.back();
  for (const PointF point : points) {
    AddCrossings(previous - corner, point - corner);
    previous = point;
  }

  const std::uint8_t number = NumberOf(brush);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &PointF::Y);
  const int end = PixelFrom(bottom.Y - corner.Y, area_.Height());
  for (int y = PixelFrom(top.Y - corner.Y, area_.Height()); y < end; ++y) {
    std::vector<int>& xs = crossings_[y];
    std::ranges::sort(xs);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) std::fill_n(Row(y).data() + xs[i], xs[i + 1] - xs[i], number);
    if (xs.size() > 1 && xs.front() < xs.back()) Ink({xs.front(), y, xs.back(), y + 1});
    xs.clear();
  }
}

void Hatching::StrokePolygon(std::span<const PointF> points, Colour ink, int width) {
  if (points.empty() || width <= 0) return;
  const std::uint8_t number = NumberOf(Brush{ink});
  const PointF corner = area_.TopLeft();
  // Only the part of an edge that can touch the area is stepped along, so that a border that reaches far off the
  // screen costs what its pixels on the screen cost.
  const double reach = width;
  const double right = area_.Width() + reach, bottom = area_.Height() + reach;
  PointF previous = points.back() - corner;
  for (const PointF point : points) {
    PointF from = previous, to = point - corner;
    previous = to;
    if (!ClipToBox(from, to, -reach, -reach, right, bottom)) continue;
    const double length = std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y));
    // The end of one edge is the start of the next.
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int step = 0; step < steps; ++step) {
      const double share = static_cast<double>(step) / steps;
      PlotSquare({std::lerp(from.X, to.X, share), std::lerp(from.Y, to.Y, share)}, width, number);
    }
  }
}

void Hatching::PlotSquare(PointF centre, int width, std::uint8_t number) {
  const double half = width / 2.0;
  if (!(std::abs(centre.X) < 1e6 && std::abs(centre.Y) < 1e6)) return;
  // The pixels whose centres lie within the square, which the fills take too.
  const int first_x = static_cast<int>(std::ceil(centre.X - half));
  const int first_y = static_cast<int>(std::ceil(centre.Y - half));
  const int left = std::max(first_x, 0), right = std::min(first_x + width, area_.Width());
  const int top = std::max(first_y, 0), bottom = std::min(first_y + width, area_.Height());
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) std::fill(Row(y).begin() + left, Row(y).begin() + right, number);
  Ink({left, top, right, bottom});
}

Rect Hatching::PaintInto(Bitmap& picture) const {
  if (brushes_.size() == 1 || inked_.IsEmpty()) return {};
  for (int y = inked_.Top; y < inked_.Bottom; ++y) {
    const std::span<const std::uint8_t> row = Row(y);
    for (int x = inked_.Left, end = x; x < inked_.Right; x = end) {
      while (end < inked_.Right && row[end] == row[x]) ++end;
      PaintRun(picture.Row(y).subspan(x, end - x), {x, y}, brushes_[row[x]]);
    }
  }
  return inked_;
}

}  // namespace orvane
