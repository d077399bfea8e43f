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

void PaintRun(std::span<Bitmap::Pixel> pixels, Point start, const Brush& brush) {
  const int side = brush.Tile.Side;
  const unsigned bits = brush.Tile.Rows[start.Y % side];
  const Bitmap::Pixel ink = brush.Ink == kWhite ? 0 : Bitmap::ToPixel(brush.Ink);
  int phase = start.X % side;
  for (Bitmap::Pixel& pixel : pixels) {
    pixel = bits >> phase & 1 ? ink : 0;
    if (++phase == side) phase = 0;
  }
}

}  // namespace

void Hatching::Begin(const Rect& area) {
  area_ = area;
  brushes_ = {kNoBrush};
  numbers_.assign(area.Width() * area.Height(), 0);
  crossings_.resize(area.Height());
}

std::uint8_t Hatching::NumberOf(const Brush& brush) {
  const auto number = std::ranges::find(brushes_, brush) - brushes_.begin();
  if (number == std::ssize(brushes_)) brushes_.push_back(brush);
  return static_cast<std::uint8_t>(number);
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
    xs.clear();
  }
}

void Hatching::DrawOnto(Canvas& canvas) {
  if (brushes_.size() == 1) return;
  if (picture_.Extent() != area_.Extent()) picture_ = Bitmap::SeeThrough(area_.Extent());
  for (int y = 0; y < area_.Height(); ++y) {
    const std::span<const std::uint8_t> row = Row(y);
    for (int x = 0, end = 0; x < area_.Width(); x = end) {
      while (end < area_.Width() && row[end] == row[x]) ++end;
      PaintRun(picture_.Row(y).subspan(x, end - x), {x, y}, brushes_[row[x]]);
    }
  }
  canvas.DrawBitmap(area_.TopLeft(), picture_);
}

}  // namespace orvane
