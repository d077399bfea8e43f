/*
 * Keeps the shapes of one shapefile that lie near the view in memory, and draws them. A request
 * sets `refresh_`; UpdateCache serves it by bringing `shapes_` up to date from the file and
 * emptying `outlines_`. Paint does not read the file: it first refills `outlines_`, which runs
 * parallel to `shapes_` by index, and then draws points as symbols and the rest as clipped
 * outlines.
 */
#include "geodata/topology/topology_layer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include "geodata/topology/simplified_line.h"
#include "platform/icon.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr Colour kLabelInk{32, 32, 32};
constexpr int kSymbolSide = 10;  // reference pixels
constexpr int kCoarsestThinning = 4;
/// Lines and outlines are drawn with only the points that move them by more than this.
constexpr double kFinestDetail = 0.5;  // pixels
constexpr std::string_view kLabelsOfHiddenShapes[] = {"UNK", "RAILWAY STATION", "RAILROAD STATION"};

// Matches the whole label, capitals included. Paint skips such a shape altogether, not just its
// label.
bool IsHidden(const TopologyShape& shape) { return std::ranges::count(kLabelsOfHiddenShapes, shape.Label) > 0; }

void DrawLabel(const MapSurface& map, PointF point, const TopologyShape& shape, const LabelStyle* style) {
  if (!style || shape.Label.empty()) return;
  DrawSpotLabel(map, point, FormatShapeLabel(shape.Label, style->AltitudeFactor), style->Face, kLabelInk);
}

// Ties go to the later point. If all points lie to the right of the starting `leftmost`, that
// value comes back.
PointF LeftmostOf(std::span<const PointF> points, PointF leftmost) {
  for (const PointF point : points) {
    if (point.X <= leftmost.X) leftmost = point;
  }
  return leftmost;
}

}  // namespace

std::string FormatShapeLabel(std::string_view label, double altitude_factor) {
  // The casts matter because ispunct and isdigit are undefined for negative values, which bytes
  // outside ASCII can be where char is signed.
  const bool is_height = label.size() > 1 && std::ispunct(static_cast<unsigned char>(label[0])) &&
                         std::isdigit(static_cast<unsigned char>(label[1]));
  if (!is_height) return std::string(label);
  const double height = ParseDouble(label.substr(1)) * altitude_factor;
  // With a factor of 1, ".850" gives "850" and ".1240" gives "1.2"; with 3.28084 the latter is
  // about 4068 and gives "4.1".
  return height > 999 ? fmt::format("{:.1f}", height / 1000) : std::to_string(TruncateToInt(height));
}

// `description_` is declared before `file_` and so is initialised first. The name must come from
// the member, as the parameter has been moved from by then.
TopologyLayer::TopologyLayer(const std::string& folder, LayerDescription description)
    : description_(std::move(description)), file_(Shapefile::Open(folder + description_.Name)) {}

void TopologyLayer::CheckScaleChange(double map_scale) {
  if (IsInScale(map_scale) != was_in_scale_) RequestRefresh();
}

void TopologyLayer::UpdateCache(const ScreenBounds& bounds, double map_scale, bool defer) {
  if (!NeedsRefresh()) return;
  // Recorded even when the work is deferred: CheckScaleChange compares against it, and the pending
  // request is carried by `refresh_` alone.
  was_in_scale_ = IsInScale(map_scale);
  if (was_in_scale_ && defer) return;
  refresh_ = false;
  // SimplifyOutlines compares only the number of shapes and the scale, so it would miss one shape
  // replacing another if the old outlines stayed.
  outlines_.clear();
  if (was_in_scale_) {
    RebuildCache(bounds);
  } else {
    // Assigning a new vector gives the memory back, where clear() would keep the capacity.
    shapes_ = std::vector<TopologyShape>();
  }
}

// Reads only what is new: with shapes 2, 5 and 9 held and 5, 7 and 9 wanted, 2 is dropped, 7 is
// read and the merge gives 5, 7, 9. The binary searches and the merge rely on ascending indices
// throughout. A damaged shape stays in the list as kind None, so it is not read again while it is
// wanted.
void TopologyLayer::RebuildCache(const ScreenBounds& bounds) {
  const std::vector<int> wanted = file_->WhichShapes(bounds);
  std::erase_if(shapes_, [&](const TopologyShape& shape) { return !std::ranges::binary_search(wanted, shape.Index); });
  std::vector<int> missing = wanted;
  std::erase_if(missing,
                [&](int index) { return std::ranges::binary_search(shapes_, index, {}, &TopologyShape::Index); });

  std::vector<TopologyShape> added = file_->ReadShapes(missing, description_.LabelField);
  const auto first_added =
      shapes_.insert(shapes_.end(), std::move_iterator(added.begin()), std::move_iterator(added.end()));
  std::ranges::inplace_merge(shapes_, first_added, {}, &TopologyShape::Index);
}

void TopologyLayer::Paint(const MapSurface& map, const LabelStyle* labels) {
  if (!IsInScale(map.MapScale)) return;
  SimplifyOutlines(map);
  for (std::size_t index = 0; index < shapes_.size(); ++index) {
    const TopologyShape& shape = shapes_[index];
    // The cache reaches beyond the view, so each shape is tested against what the map shows now.
    if (!BoundsOverlap(shape.Bounds, map.Projection.Bounds()) || IsHidden(shape)) continue;
    if (shape.Kind == ShapeKind::Points) {
      PaintPoints(map, shape, labels);
    } else if (shape.Kind != ShapeKind::None) {
      PaintOutlines(map, shape, outlines_[index], labels);
    }
  }
}

// Once for each scale and each new set of shapes, so that a frame projects and draws only what shows.
void TopologyLayer::SimplifyOutlines(const MapSurface& map) {
  const double pixels_per_degree = map.Projection.PixelsPerDegree();
  if (outlines_.size() == shapes_.size() && outlines_pixels_per_degree_ == pixels_per_degree) return;
  outlines_pixels_per_degree_ = pixels_per_degree;
  outlines_.assign(shapes_.size(), {});
  const std::size_t polygon_step = ThinningStep(map.MapScale);
  for (std::size_t index = 0; index < shapes_.size(); ++index) {
    const TopologyShape& shape = shapes_[index];
    if (shape.Kind != ShapeKind::Lines && shape.Kind != ShapeKind::Polygons) continue;
    const std::size_t step = shape.Kind == ShapeKind::Polygons ? polygon_step : 1;
    std::vector<GeoPoint> thinned;
    for (int part = 0; part < shape.PartCount(); ++part) {
      const auto positions = shape.Part(part);
      // The division drops the remainder: 10 points at step 4 leave points 0 and 4, and a ring of
      // 3 leaves none, which PaintOutlines skips.
      thinned.resize(positions.size() / step);
      for (std::size_t i = 0; i < thinned.size(); ++i) thinned[i] = positions[i * step];
      // Turns pixels into degrees: at 100 pixels per degree the tolerance is 0.005.
      outlines_[index].push_back(SimplifyLine(thinned, kFinestDetail / pixels_per_degree));
    }
  }
}

void TopologyLayer::PaintPoints(const MapSurface& map, const TopologyShape& shape, const LabelStyle* labels) {
  for (const GeoPoint position : shape.Points) {
    const PointF point = map.Projection.GeoToScreen(position);
    // An icon number of 0 means no symbol, but the label is still drawn.
    if (description_.IconNumber != 0 && map.Projection.IsPointInMapArea(point)) {
      const Bitmap& symbol = Symbol(map.LayoutScale);
      const Point half{symbol.Width() / 2, symbol.Height() / 2};
      // A symbol whose centre is inside the map area can still reach over its edge.
      const auto clip = map.Target.Clip(map.Projection.MapArea());
      map.Target.DrawBitmap(Point{RoundToInt(point.X), RoundToInt(point.Y)} - half, symbol);
    }
    DrawLabel(map, point, shape, labels);
  }
}

// One more point in each run is left out for every quarter of the threshold that the scale exceeds.
int TopologyLayer::ThinningStep(double map_scale) const {
  // With a threshold of 20, a scale of 4 gives step 1, 12 gives ceil(2.4) = 3 and 20 gives 4. The
  // lower limit of 1 keeps SimplifyOutlines from dividing by zero.
  const double quarters = std::ceil(kCoarsestThinning * map_scale / description_.ScaleThreshold);
  return std::clamp(TruncateToInt(quarters), 1, kCoarsestThinning);
}

void TopologyLayer::PaintOutlines(const MapSurface& map, const TopologyShape& shape,
                                  const std::vector<std::vector<GeoPoint>>& parts, const LabelStyle* labels) {
  const Rect& area = map.Projection.MapArea();
  const Outline outline = shape.Kind == ShapeKind::Polygons ? Outline::Closed : Outline::Open;
  for (const std::vector<GeoPoint>& positions : parts) {
    if (positions.empty()) continue;
    screen_points_.resize(positions.size());
    for (std::size_t index = 0; index < positions.size(); ++index) {
      screen_points_[index] = map.Projection.GeoToScreen(positions[index]);
    }
    ClipPolygon(map.Target, screen_points_, area, outline, Pen{description_.Ink}, Brush{description_.Ink});
    // Each part gets its own label, at its leftmost point; the search starts from the bottom right
    // corner of the map area.
    DrawLabel(map, LeftmostOf(screen_points_, Point{area.Right, area.Bottom}), shape, labels);
  }
}

// Rendered again only when the size changes, since icon and ink stay fixed for the layer. The
// reference shows the new bitmap after a call with another layout scale.
const Bitmap& TopologyLayer::Symbol(int layout_scale) {
  const Size size{kSymbolSide * layout_scale, kSymbolSide * layout_scale};
  if (symbol_.Extent() != size) {
    symbol_ = Icon(description_.IconNumber == kMarkerIcon ? "marker" : "place").Render(size, description_.Ink);
  }
  return symbol_;
}

}  // namespace orvane
