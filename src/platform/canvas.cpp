/*
 * Draws shapes, text and pictures into a Bitmap through a Cairo context that works on the bitmap's
 * own pixels. Canvas turns each request into points, rectangles or letters, and its Painter holds
 * the context together with a stack of views that mirrors Cairo's saved states. Clip and
 * MoveOrigin push a view and the Scope they return pops it, so scopes must end in reverse order.
 * Shapes are cut to what is visible before Cairo sees them. Turned pictures can bypass Cairo and
 * write pixels directly, between a flush and a note of what changed.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/cairo_handles.h"
#include "platform/clipping.h"
#include "platform/glyph_set.h"
#include "platform/icon.h"
#include "platform/svg.h"

namespace orvane {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kFullTurn = 2 * std::numbers::pi;

/// Whether every segment is level or upright, and runs between whole pixels.
bool FollowsGrid(Canvas::Points points, bool closed) {
  // A closed shape starts from its last point, so the closing segment is checked too. An open one
  // compares its first point with itself. There must be at least one point.
  PointF previous = closed ? points.back() : points.front();
  for (const PointF point : points) {
    if (point.X != previous.X && point.Y != previous.Y) return false;
    if (point.X != std::floor(point.X) || point.Y != std::floor(point.Y)) return false;
    previous = point;
  }
  return true;
}

/// Clockwise, in radians.
double Sweep(double from_bearing, double to_bearing) {
  const double difference = to_bearing - from_bearing;
  // From 350 to 10 the difference is -340, which becomes 20 degrees across north. A difference of
  // 360 or more, either way, is one full turn, and equal bearings give 0.
  return (std::abs(difference) >= 360 ? 360 : difference < 0 ? difference + 360 : difference) * kRadiansPerDegree;
}

Bitmap MakeTile(const Brush& brush) {
  // Several repeats, because each costs something when the tile is laid.
  constexpr int kRepeats = 8;
  const int side = std::clamp(brush.Tile.Side, 1, 8);
  Bitmap tile = Bitmap::SeeThrough({side * kRepeats, side});
  for (int y = 0; y < tile.Height(); ++y) {
    for (int x = 0; x < tile.Width(); ++x) {
      // The lowest bit of a row is its leftmost pixel, and `x % side` repeats the row along the
      // tile: a side of 8 makes a tile of 64 by 8.
      if (brush.Tile.Rows[y] >> (x % side) & 1) tile.Row(y)[x] = Bitmap::ToPixel(brush.Ink);
    }
  }
  return tile;
}

/// Between two premultiplied pixels, `share` 256ths of the way to the second, for each channel.
Bitmap::Pixel Blend(Bitmap::Pixel from, Bitmap::Pixel to, std::uint32_t share) {
  // Two channels are worked on at once, each with eight spare bits above it. The weights add up to
  // 256, so a channel reaches 255 * 256 at most, which fits in 16 bits and does not spill into its
  // neighbour. Halfway from 0 to 255 is 255 * 128 / 256, or 127.
  constexpr std::uint32_t kPair = 0x00FF00FF;
  const std::uint32_t keep = 256 - share;
  const std::uint32_t red_blue = ((from & kPair) * keep + (to & kPair) * share) >> 8 & kPair;
  // Shifted down before the multiplication, the products end up with their results already in the
  // places of alpha and green, so masking is enough.
  const std::uint32_t alpha_green = ((from >> 8 & kPair) * keep + (to >> 8 & kPair) * share) & ~kPair;
  return red_blue | alpha_green;
}

/// A premultiplied pixel over another.
Bitmap::Pixel Over(Bitmap::Pixel top, Bitmap::Pixel beneath) {
  constexpr std::uint32_t kPair = 0x00FF00FF;
  const std::uint32_t through = 255 - (top >> 24);
  // Each channel times `through` / 255, rounded.
  std::uint32_t red_blue = (beneath & kPair) * through + 0x00800080;
  // Dividing by 255 without a division: for 200 * 127 = 25400, adding 128 gives 25528, adding its
  // own upper byte 99 gives 25627, and the shift by 8 leaves 100. The exact value is 99.6.
  red_blue = (red_blue + (red_blue >> 8 & kPair)) >> 8 & kPair;
  std::uint32_t alpha_green = (beneath >> 8 & kPair) * through + 0x00800080;
  alpha_green = (alpha_green + (alpha_green >> 8 & kPair)) & ~kPair;
  // The sum cannot carry from one channel to the next: a premultiplied channel of the top is at
  // most its alpha, and what comes through from beneath is at most 255 minus that alpha.
  return top + (red_blue | alpha_green);
}

/// Bilinear, over what lies beneath within the area; outside the source is see-through.
void PaintTurned(Bitmap& target, Rect area, const Bitmap& source, PointF pivot, PointF at, double degrees) {
  // Positions in the source in 1/65536 pixels, from the pixels' centres.
  constexpr double kOne = 65536;
  const double cosine = std::cos(degrees * kRadiansPerDegree), sine = std::sin(degrees * kRadiansPerDegree);
  const auto fixed = [](double value) { return std::llround(value * kOne); };
  // The walk goes over the target and turns backwards into the source. At 90 degrees, one pixel to
  // the right in the target is one pixel up in the source, which turns the picture clockwise on
  // the screen.
  const std::int64_t step_x = fixed(cosine), step_y = fixed(-sine);
  const std::int64_t width = source.Width(), height = source.Height();
  const Bitmap::Pixel* const pixels = source.Row(0).data();
  const auto at_edge = [&](std::int64_t x, std::int64_t y) {
    return 0 <= x && x < width && 0 <= y && y < height ? pixels[y * width + x] : 0;
  };
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::span<Bitmap::Pixel> row = target.Row(y);
    const PointF offset = PointF(area.Left, y) - at;
    // Worked out afresh for each row, so that the rounding of the steps adds up along one row at
    // most: under a hundredth of a pixel after 1000 steps.
    std::int64_t u = fixed(pivot.X + offset.X * cosine + offset.Y * sine);
    std::int64_t v = fixed(pivot.Y - offset.X * sine + offset.Y * cosine);
    for (int x = area.Left; x < area.Right; ++x, u += step_x, v += step_y) {
      // The shift rounds down for negative positions as well: -0.5 gives -1, not 0, and so the
      // neighbour to the right is column 0.
      const std::int64_t left = u >> 16, top = v >> 16;
      Bitmap::Pixel top_left, top_right, bottom_left, bottom_right;
      // As unsigned numbers, negative positions become huge, so one comparison checks both ends.
      // All four neighbours lie inside here. A source one pixel wide or high fails this test and
      // takes the slower way below.
      if (static_cast<std::uint64_t>(left) < static_cast<std::uint64_t>(width - 1) &&
          static_cast<std::uint64_t>(top) < static_cast<std::uint64_t>(height - 1)) {
        const Bitmap::Pixel* const corner = pixels + top * width + left;
        top_left = corner[0], top_right = corner[1], bottom_left = corner[width], bottom_right = corner[width + 1];
      } else if (left < -1 || left >= width || top < -1 || top >= height) {
        continue;
      } else {
        // Here the position is on the border, where `left` may be -1 or width - 1. Neighbours
        // outside the source read as 0, which makes its edges fade out smoothly.
        top_left = at_edge(left, top), top_right = at_edge(left + 1, top);
        bottom_left = at_edge(left, top + 1), bottom_right = at_edge(left + 1, top + 1);
      }
      Bitmap::Pixel pixel = top_left;
      // Four equal pixels blend to themselves, so the work is skipped.
      if (top_right != pixel || bottom_left != pixel || bottom_right != pixel) {
        // The top eight bits of the fraction: a `u` of 0x18000 is column 1 and 128/256 of the way
        // to column 2.
        const auto across = static_cast<std::uint32_t>(u >> 8 & 0xFF), down = static_cast<std::uint32_t>(v >> 8 & 0xFF);
        pixel = Blend(Blend(top_left, top_right, across), Blend(bottom_left, bottom_right, across), down);
      }
      if (pixel >> 24 == 0xFF) {
        row[x] = pixel;
      } else if (pixel != 0) {
        row[x] = Over(pixel, row[x]);
      }
    }
  }
}

// With a start of 10 and 20 to spare, 0, 1 and 2 halves give 10, 20 and 30. When the content is
// larger than its room, `spare` is negative and the content begins before the start.
int AlignedStart(int start, int spare, int halves_before) { return start + spare * halves_before / 2; }

}  // namespace

/// Owns the Cairo context, in which whole numbers are the corners of pixels.
class Canvas::Painter {
 public:
  // `Visible` is measured from `Origin`, while `Origin` is in the target's own pixels. With the
  // origin moved 10 to the right, a visible range of 0 to 100 becomes -10 to 90.
  struct View {
    Point Origin;
    Rect Visible;
    /// Whether all that can be drawn is the visible rectangle, rather than some of it.
    bool Rectangular = true;
  };

  explicit Painter(Bitmap& target) : target_(target), views_{{{}, target.Area()}} {
    // The context keeps its own reference to the surface, so the handle may go at once. The
    // target's pixels must stay where they are for as long as the painter lives.
    context_.reset(cairo_create(SurfaceOver(target, target.Area()).get()));
    cairo_set_fill_rule(Context(), CAIRO_FILL_RULE_EVEN_ODD);
  }

  /// Every call that draws, or changes what the next one does, goes through here.
  cairo_t* Context() const {
    // Not the context itself: Cairo hands those on from one thread to another.
    NoteWrite(this);
    NoteWrite(PixelsOf(target_));
    return context_.get();
  }
  const Bitmap& Target() const { return target_; }
  View& CurrentView() { return views_.back(); }

  /// To write the pixels of a rectangle directly, in the target's own coordinates.
  Bitmap& BeginDirectWrite() {
    // Cairo has to finish what it has pending before its pixels are changed behind its back, and
    // EndDirectWrite tells it which of them to read again.
    cairo_surface_flush(cairo_get_target(Context()));
    return target_;
  }
  void EndDirectWrite(Rect area) {
    cairo_surface_mark_dirty_rectangle(cairo_get_target(Context()), area.Left, area.Top, area.Width(), area.Height());
  }

  void Save() {
    cairo_save(Context());
    views_.push_back(views_.back());
  }

  void Restore() {
    views_.pop_back();
    cairo_restore(Context());
  }

  void AddRectangle(Rect area) {
    area = area.Intersection(CurrentView().Visible);
    // With nothing visible no path is added, and the fill that follows draws nothing.
    if (!area.IsEmpty()) cairo_rectangle(Context(), area.Left, area.Top, area.Width(), area.Height());
  }

  /// A pen that stays outside this box leaves no visible mark.
  Rect ReachOf(const Pen& pen) { return CurrentView().Visible.Grown(pen.Width + 2); }

  // What lies wholly in reach goes to Cairo as it is; what lies wholly outside is dropped. In
  // between, a closed shape without dashes is cut as a polygon. Other shapes are filled from the
  // cut polygon but stroked piece by piece along their true outline, because dashes along the
  // added edges would put the pattern out of step.
  void DrawShape(Points points, bool closed, const Pen& pen, const Brush& brush) {
    const Rect box = ReachOf(pen);
    const Placement placement = Locate(points, box);
    if (placement == Placement::Outside) return;
    const bool on_grid = FollowsGrid(points, closed);
    const bool filled = closed && brush.Tile != kEmptyPattern;
    const bool stroked = pen.Width > 0;
    const double shift = ShiftFor(pen, on_grid);

    // The edges that clipping adds run outside the pen's reach, so a solid outline may follow them too, and then one
    // path serves both the fill and the outline.
    if (placement == Placement::Inside || (closed && pen.Style == Stroke::Solid)) {
      AddPath(placement == Placement::Inside ? points : Points(ClipPolygonToBox(points, box)), closed, shift);
      if (filled) FillPath(brush, stroked);
      if (!stroked) return;
      SelectPen(pen, on_grid);
      return StrokePath(pen, 0);
    }
    if (filled) {
      AddPath(ClipPolygonToBox(points, box), true, shift);
      FillPath(brush);
    }
    if (!stroked) return;
    SelectPen(pen, on_grid);
    // Each piece knows how far along the whole line it begins, which lets StrokePath carry the
    // dashes on as if nothing had been cut.
    for (const PolylinePiece& piece : ClipPolylineToBox(points, closed, box)) {
      AddPath(piece.Points, false, shift);
      StrokePath(pen, piece.Distance);
    }
  }

  /// With `preserve` the path stays for a stroke.
  void FillPath(const Brush& brush, bool preserve = false) {
    cairo_t* context = Context();
    if (brush.Tile == kSolidPattern) {
      SetSourceColour(context, brush.Ink);
      return preserve ? cairo_fill_preserve(context) : cairo_fill(context);
    }
    const Bitmap tile = MakeTile(brush);
    const Point origin = CurrentView().Origin;
    // Restoring takes the tile out of the context before `tile`, whose pixels the surface shares,
    // is destroyed.
    cairo_save(context);
    // Undoes the current origin, so that the pattern is anchored to the target's corner and runs
    // on evenly between shapes drawn from different origins.
    cairo_set_source_surface(context, SurfaceOver(tile, tile.Area()).get(), -origin.X, -origin.Y);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_REPEAT);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    preserve ? cairo_fill_preserve(context) : cairo_fill(context);
    cairo_restore(context);
  }

  /// With a rim, a pixel's breadth of it goes around the letters first. The letters are laid from coverage of our own,
  /// as Cairo would lay them: Cairo's way with letters lets one thread of the process through at a time.
  void ShowLine(const GlyphSet& font, std::string_view text, Point corner, Colour ink, const Colour* rim) {
    const FontHeightInfo heights = font.Heights();
    // Slanted and accented letters reach beyond their cells.
    const Rect reach = CurrentView().Visible.Grown(2 * heights.Height);
    // Text that starts too far left cannot be ruled out yet, as its width is unknown here; its
    // letters are tested one by one below.
    if (corner.Y < reach.Top || corner.Y > reach.Bottom || corner.X > reach.Right) return;

    const Point pen = corner + Point{0, heights.AscentHeight};
    font.Set(text, line_);
    const auto shown = [&](const GlyphSet::Letter& letter) {
      return letter.Ink && pen.X + letter.X >= reach.Left && pen.X + letter.X <= reach.Right;
    };
    Rect box;
    for (const GlyphSet::Letter& letter : line_.Letters) {
      if (shown(letter)) box = box.Union(Rect::At(pen + Point{letter.X, 0} + letter.Ink->Corner, letter.Ink->Extent));
    }
    if (box.IsEmpty()) return;
    // Room for the rim, which would otherwise be cut off at the outermost letters.
    if (rim) box = box.Grown(1);

    // Cairo demands its own row length, rounded up: a box 13 wide has rows of 16 bytes.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, box.Width());
    letters_.assign(static_cast<std::size_t>(stride) * box.Height(), 0);
    // Where letters overlap, their coverage adds up, as far as full cover; elsewhere it is copied.
    int written_to = 0;
    for (const GlyphSet::Letter& letter : line_.Letters) {
      if (!shown(letter)) continue;
      const GlyphSet::Coverage& ink_of = *letter.Ink;
      const Point at = pen + Point{letter.X, 0} + ink_of.Corner - box.TopLeft();
      const int width = ink_of.Extent.Width;
      // `written_to` is the column after the rightmost one written so far. After a letter over
      // columns 0 to 7, one that starts at 8 lands on zeros and can be copied, but one that starts
      // at 7 has to be added.
      const bool overlaps = at.X < written_to;
      written_to = std::max(written_to, at.X + width);
      for (int y = 0; y < ink_of.Extent.Height; ++y) {
        std::uint8_t* const row = &letters_[static_cast<std::size_t>(at.Y + y) * stride + at.X];
        const std::uint8_t* const from = &ink_of.Values[static_cast<std::size_t>(y) * width];
        if (!overlaps) {
          std::copy_n(from, width, row);
          continue;
        }
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(std::min(row[x] + from[x], 255));
      }
    }
    if (rim) {
      // The rim is laid before the ink, so that the letters cover it where the two meet.
      Spread(box.Extent(), stride);
      Lay(rim_, box, stride, *rim);
    }
    Lay(letters_, box, stride, ink);
  }

 private:
  /// An even width can only be crisp along the pixels' edges.
  static double ShiftFor(const Pen& pen, bool on_grid) { return on_grid && pen.Width % 2 == 0 ? 0 : 0.5; }

  void AddPath(Points points, bool closed, double shift) {
    cairo_t* context = Context();
    // Without a current point, the first line_to only sets the start of the path.
    for (const PointF point : points) cairo_line_to(context, point.X + shift, point.Y + shift);
    if (closed) cairo_close_path(context);
  }

  void SelectPen(const Pen& pen, bool on_grid) {
    const bool rounded = !on_grid && pen.Width > 1;
    SetSourceColour(Context(), pen.Ink);
    cairo_set_line_width(Context(), pen.Width);
    // Square caps carry level and upright lines fully into their corners. Dotted lines off the
    // grid need round caps, as a dot is almost nothing but its caps.
    cairo_set_line_cap(Context(),
                       rounded && pen.Style != Stroke::Dashed ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(Context(), on_grid   ? CAIRO_LINE_JOIN_MITER
                                   : rounded ? CAIRO_LINE_JOIN_ROUND
                                             : CAIRO_LINE_JOIN_BEVEL);
  }

  void StrokePath(const Pen& pen, double distance) {
    // The caps lengthen each dash by the pen's width, and shorten each gap as much.
    const double width = pen.Width;
    const bool dotted = pen.Style == Stroke::Dotted;
    // A dashed pen of width 2 gets 9 on and 8 off, seen as 11 and 6 once the caps are added.
    // Dotted, it gets 0.01 and 5.99, seen as dots of about 2 with gaps of about 4.
    const double dashes[] = {dotted ? 0.01 : 7 + width, dotted ? 3 * width - 0.01 : 4 + 2 * width};
    // A count of 0 turns dashes off. The offset puts the piece at its place in the pattern: 100
    // along a period of 17 is 15, within a gap.
    cairo_set_dash(Context(), dashes, pen.Style == Stroke::Solid ? 0 : 2, std::fmod(distance, dashes[0] + dashes[1]));
    // Coarser sampling takes a third off the time of a map full of airspace, and only a hairline would show it.
    if (pen.Width > 1) cairo_set_antialias(Context(), CAIRO_ANTIALIAS_FAST);
    cairo_stroke(Context());
    // The context is shared with the fills, which should keep the finer sampling.
    cairo_set_antialias(Context(), CAIRO_ANTIALIAS_DEFAULT);
  }

  /// The rim: each pixel of `letters_` added onto its eight neighbours, as far as full cover.
  void Spread(Size extent, int stride) {
    // The sum over three by three pixels is taken first along rows and then down columns, which
    // needs far fewer additions than visiting all eight neighbours. A sum along a row reaches 3 *
    // 255 = 765, hence the 16 bits.
    const int width = extent.Width, height = extent.Height;
    // Each pixel with its neighbours left and right, between a row of nothing above and one below.
    across_.assign(static_cast<std::size_t>(width) * (height + 2), 0);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* const row = &letters_[static_cast<std::size_t>(y) * stride];
      std::uint16_t* const sums = &across_[static_cast<std::size_t>(y + 1) * width];
      for (int x = 0; x < width; ++x) sums[x] = row[x];
      for (int x = 1; x < width; ++x) sums[x] += row[x - 1];
      for (int x = 0; x + 1 < width; ++x) sums[x] += row[x + 1];
    }
    rim_.assign(letters_.size(), 0);
    for (int y = 0; y < height; ++y) {
      const std::uint16_t* const above = &across_[static_cast<std::size_t>(y) * width];
      const std::uint16_t* const level = above + width;
      const std::uint16_t* const below = level + width;
      const std::uint8_t* const centre = &letters_[static_cast<std::size_t>(y) * stride];
      std::uint8_t* const out = &rim_[static_cast<std::size_t>(y) * stride];
      for (int x = 0; x < width; ++x) {
        // Taking the centre away leaves the neighbours alone: a single full pixel gives a ring of
        // eight with a hole, which the ink fills afterwards.
        out[x] = static_cast<std::uint8_t>(std::min(above[x] + level[x] + below[x] - centre[x], 255));
      }
    }
  }

  /// Paints the colour through the coverage, whose first pixel is at the box's corner.
  void Lay(std::vector<std::uint8_t>& coverage, Rect box, int stride, Colour colour) {
    const CairoHandle<cairo_surface_t> mask(
        cairo_image_surface_create_for_data(coverage.data(), CAIRO_FORMAT_A8, box.Width(), box.Height(), stride));
    SetSourceColour(Context(), colour);
    cairo_mask_surface(Context(), mask.get(), box.Left, box.Top);
  }

  Bitmap& target_;
  CairoHandle<cairo_t> context_;
  std::vector<View> views_;
  // Kept from one line of text to the next.
  GlyphSet::Line line_;
  std::vector<std::uint8_t> letters_, rim_;
  std::vector<std::uint16_t> across_;
};

Canvas::Canvas(Bitmap& target) : painter_(std::make_unique<Painter>(target)) {}
Canvas::~Canvas() = default;

Canvas::Scope::~Scope() { canvas_.painter_->Restore(); }

Canvas::Scope Canvas::Clip(std::span<const Rect> areas) {
  painter_->Save();
  cairo_t* context = painter_->Context();
  Rect visible;
  for (const Rect& area : areas) {
    painter_->AddRectangle(area);
    visible = visible.Union(area.Intersection(VisibleArea()));
  }
  // Under the even-odd rule, the overlap of two areas would count as outside and be clipped away.
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
  cairo_clip(context);
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  // Fetched after Save, whose push_back may move the views in memory.
  Painter::View& view = painter_->CurrentView();
  view.Visible = visible.IsEmpty() ? Rect{} : visible;
  // `Visible` is the box around all the areas and may include gaps between them. DrawTurnedBitmap
  // writes pixels directly only where this stays true.
  view.Rectangular = view.Rectangular && areas.size() == 1;
  return Scope(*this);
}

Canvas::Scope Canvas::MoveOrigin(Point origin) {
  painter_->Save();
  Painter::View& view = painter_->CurrentView();
  view = {view.Origin + origin, view.Visible.Moved(Point{} - origin), view.Rectangular};
  cairo_translate(painter_->Context(), origin.X, origin.Y);
  return Scope(*this);
}

Rect Canvas::VisibleArea() const { return painter_->CurrentView().Visible; }

// Shapes

void Canvas::Fill(Rect area, Colour colour) {
  painter_->AddRectangle(area);
  painter_->FillPath(Brush{colour});
}

void Canvas::Invert(Rect area) {
  // The difference from white is the inverse: 40 becomes 255 - 40 = 215. The operator must go back
  // to OVER, or later drawing would invert as well.
  cairo_set_operator(painter_->Context(), CAIRO_OPERATOR_DIFFERENCE);
  Fill(area, kWhite);
  cairo_set_operator(painter_->Context(), CAIRO_OPERATOR_OVER);
}

void Canvas::DrawPolyline(Points points, const Pen& pen) { painter_->DrawShape(points, false, pen, kNoBrush); }

void Canvas::DrawPolygon(Points points, const Pen& pen, const Brush& brush) {
  painter_->DrawShape(points, true, pen, brush);
}

void Canvas::DrawRectangle(Rect area, const Pen& pen, const Brush& brush) {
  if (area.IsEmpty()) return;
  if (brush.Tile != kEmptyPattern) {
    painter_->AddRectangle(area);
    painter_->FillPath(brush);
  }
  if (pen.Width <= 0) return;
  // The opposite sides of the outline would touch or overlap: a pen of 2 fills an area 4 high.
  if (2 * pen.Width >= std::min(area.Width(), area.Height())) return Fill(area, pen.Ink);
  // Keeps the outline within the area. For 0 to 10, a pen of 3 has its lines at 1 and 8, which
  // cover pixels 0 to 2 and 7 to 9.
  const int near = pen.Width / 2, far = (pen.Width + 1) / 2;
  const Rect r{area.Left + near, area.Top + near, area.Right - far, area.Bottom - far};
  DrawPolygon({Point{r.Left, r.Top}, Point{r.Right, r.Top}, Point{r.Right, r.Bottom}, Point{r.Left, r.Bottom}}, pen);
}

void Canvas::DrawRoundedRectangle(Rect area, double corner_radius, const Pen& pen, const Brush& brush) {
  const double largest = std::min(area.Width(), area.Height()) / 2.0;
  const double inset = std::min(corner_radius, largest);
  // The path runs along the middle of the pen, so the radius loses half its width and the outer
  // edge keeps the radius asked for.
  const double radius = inset - pen.Width / 2.0;
  if (!(radius > 0)) return DrawRectangle(area, pen, brush);

  // The area's edges are corners of pixels, half a unit before the centres that points refer to.
  // For 0 to 20 with a corner of 5 and a pen of 2, the centre is at 4.5 and the radius 4, so the
  // line at 0.5 covers pixels 0 and 1.
  const double left = area.Left - 0.5 + inset, right = area.Right - 0.5 - inset;
  const double top = area.Top - 0.5 + inset, bottom = area.Bottom - 0.5 - inset;
  std::vector<PointF> outline;
  double bearing = 0;
  // Clockwise from the top right, a quarter turn each; the polygon's straight segments join the
  // arcs into the sides.
  for (const PointF centre : {PointF(right, top), PointF(right, bottom), PointF(left, bottom), PointF(left, top)}) {
    AppendArc(outline, centre, radius, bearing, kFullTurn / 4, painter_->ReachOf(pen));
    bearing += kFullTurn / 4;
  }
  DrawPolygon(outline, pen, brush);
}

void Canvas::DrawCircle(PointF centre, double radius, const Pen& pen, const Brush& brush) {
  std::vector<PointF> outline;
  AppendArc(outline, centre, radius, 0, kFullTurn, painter_->ReachOf(pen));
  DrawPolygon(outline, pen, brush);
}

void Canvas::DrawArc(PointF centre, double radius, double from_bearing, double to_bearing, const Pen& pen) {
  if (from_bearing == to_bearing) return;
  std::vector<PointF> arc;
  AppendArc(arc, centre, radius, from_bearing * kRadiansPerDegree, Sweep(from_bearing, to_bearing),
            painter_->ReachOf(pen));
  DrawPolyline(arc, pen);
}

void Canvas::DrawSector(PointF centre, double radius, double from_bearing, double to_bearing, const Pen& pen,
                        const Brush& brush) {
  // Starting from the centre, the closed polygon gains both straight sides of the sector. If the
  // arc adds no points, there is nothing to draw.
  std::vector<PointF> outline{centre};
  AppendArc(outline, centre, radius, from_bearing * kRadiansPerDegree, Sweep(from_bearing, to_bearing),
            painter_->ReachOf(pen));
  if (outline.size() > 1) DrawPolygon(outline, pen, brush);
}

// Text

void Canvas::DrawText(Point corner, std::string_view text, const Font& font, Colour ink) {
  if (font.glyphs_) painter_->ShowLine(*font.glyphs_, text, corner, ink, nullptr);
}

void Canvas::DrawOpaqueText(Point corner, std::string_view text, const Font& font, Colour ink, Colour background) {
  Fill(Rect::At(corner, font.Measure(text)), background);
  DrawText(corner, text, font, ink);
}

void Canvas::DrawOutlinedText(Point corner, std::string_view text, const Font& font, Colour ink, Colour rim) {
  if (font.glyphs_) painter_->ShowLine(*font.glyphs_, text, corner, ink, &rim);
}

int Canvas::DrawTextIn(Rect area, std::string_view text, const Font& font, Colour ink, TextLayout layout) {
  const auto lines = font.Wrap(text, layout.Wrap ? area.Width() : std::numeric_limits<int>::max());
  // The full height of the text is returned even when it exceeds the area, and nothing here clips
  // the lines to it.
  const int height = static_cast<int>(lines.size()) * font.Height();
  int y = AlignedStart(area.Top, area.Height() - height, static_cast<int>(layout.Vertical));
  for (const std::string_view line : lines) {
    const int x = AlignedStart(area.Left, area.Width() - font.Width(line), static_cast<int>(layout.Horizontal));
    DrawText({x, y}, line, font, ink);
    y += font.Height();
  }
  return height;
}

// Pictures

void Canvas::DrawBitmap(Point corner, const Bitmap& source, Rect part) {
  const Rect present = part.Intersection(source.Area());
  // What the source lacks is left out without shifting the rest: a part that starts at -5, drawn
  // at 100, puts column 0 at 105.
  StretchBitmap(present.Moved(corner - part.TopLeft()), source, present);
}

void Canvas::StretchBitmap(Rect area, const Bitmap& source, Rect part, Scaling scaling) {
  part = part.Intersection(source.Area());
  if (part.IsEmpty() || area.Intersection(VisibleArea()).IsEmpty()) return;
  // Reading from the bitmap being drawn into would pick up pixels already overwritten, so a copy
  // is drawn instead.
  if (&source == &painter_->Target()) {
    return StretchBitmap(area, source.Cropped(part), Rect::At({}, part.Extent()), scaling);
  }

  cairo_t* context = painter_->Context();
  NoteRead(PixelsOf(source));
  cairo_save(context);
  // Added before the scaling, because the area is in the canvas's coordinates.
  painter_->AddRectangle(area);
  cairo_translate(context, area.Left, area.Top);
  cairo_scale(context, static_cast<double>(area.Width()) / part.Width(),
              static_cast<double>(area.Height()) / part.Height());
  // The surface covers the part alone, so smoothing at its edges repeats its own pixels instead of
  // drawing in those beside it.
  cairo_set_source_surface(context, SurfaceOver(source, part).get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(context);
  cairo_pattern_set_filter(pattern, scaling == Scaling::Smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  if (source.IsOpaque()) cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_fill(context);
  cairo_restore(context);
}

void Canvas::DrawTurnedBitmap(Rect area, const Bitmap& source, PointF pivot, PointF at, double degrees) {
  const Painter::View view = painter_->CurrentView();
  area = area.Intersection(view.Visible);
  if (source.IsEmpty() || area.IsEmpty()) return;
  if (&source == &painter_->Target()) return DrawTurnedBitmap(area, Bitmap(source), pivot, at, degrees);

  NoteRead(PixelsOf(source));
  // PaintTurned knows no clip but one rectangle, and would paint the gaps between several areas;
  // those cases are left to Cairo below.
  if (view.Rectangular) {
    // Cairo takes about 16 ns a pixel for this, and most pixels here are empty or solid.
    const Rect target = area.Moved(view.Origin);
    // `at` moves with the origin into the target's coordinates; `pivot` is a place in the source
    // and stays.
    PaintTurned(painter_->BeginDirectWrite(), target, source, pivot, at + view.Origin, degrees);
    return painter_->EndDirectWrite(target);
  }
  cairo_t* context = painter_->Context();
  cairo_save(context);
  painter_->AddRectangle(area);
  // Here whole numbers are the corners of pixels, and there their centres.
  cairo_translate(context, at.X + 0.5, at.Y + 0.5);
  cairo_rotate(context, degrees * kRadiansPerDegree);
  // The last transformation is the first to act on a point: the pivot goes to the origin, the
  // picture is turned there, and then it moves to `at`.
  cairo_translate(context, -pivot.X - 0.5, -pivot.Y - 0.5);
  cairo_set_source_surface(context, SurfaceOver(source, source.Area()).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
  cairo_fill(context);
  cairo_restore(context);
}

void Canvas::DrawIcon(Rect area, const Icon& icon, Colour tint) {
  if (!icon.drawing_ || area.Intersection(VisibleArea()).IsEmpty()) return;
  // The scope needs a name to last until the drawing is done; a temporary would undo the clip at
  // once.
  auto clip = Clip(area);
  PaintDrawing(painter_->Context(), *icon.drawing_, area, tint);
}

}  // namespace orvane
