/*
 * Turns SVG resources into drawings and plays their shapes to a Cairo context. An Icon holds a
 * shared constant Drawing, so its copies share one parsed result. PaintDrawing fits the view box
 * into an area and paints the shapes in order, later ones on top; Render does the same through a
 * Canvas on a see-through bitmap.
 */
#include "platform/icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/canvas.h"
#include "platform/resources.h"
#include "platform/svg.h"

namespace orvane {
namespace {

// Cairo transforms the points as they are added, so the shape's transform must already be set.
void AddPath(cairo_t* context, const Path& path) {
  for (const auto& [what, to, first, second] : path) {
    switch (what) {
      case PathStep::Kind::Move:
        cairo_move_to(context, to.X, to.Y);
        break;
      case PathStep::Kind::Line:
        cairo_line_to(context, to.X, to.Y);
        break;
      case PathStep::Kind::Curve:
        cairo_curve_to(context, first.X, first.Y, second.X, second.Y, to.X, to.Y);
        break;
      case PathStep::Kind::Close:
        cairo_close_path(context);
        break;
    }
  }
}

/// False when there is nothing to paint with.
bool SelectPaint(cairo_t* context, const Paint& paint, double opacity, Colour tint) {
  if (paint.From == Paint::Source::None) return false;
  if (paint.From != Paint::Source::Gradient) {
    SetSourceColour(context, paint.From == Paint::Source::Tint ? tint : paint.Ink, opacity);
    return true;
  }
  const CairoHandle<cairo_pattern_t> gradient(
      cairo_pattern_create_linear(paint.Start.X, paint.Start.Y, paint.End.X, paint.End.Y));
  for (const GradientStop& stop : paint.Stops) {
    // The opacities multiply: a stop of 0.5 in a shape of 0.5 ends at 0.25.
    cairo_pattern_add_color_stop_rgba(gradient.get(), stop.Offset, stop.Ink.Red / 255.0, stop.Ink.Green / 255.0,
                                      stop.Ink.Blue / 255.0, stop.Opacity * opacity);
  }
  // The context takes its own reference, so the handle may let go of the gradient.
  cairo_set_source(context, gradient.get());
  return true;
}

void PaintShape(cairo_t* context, const Drawing::Shape& shape, Colour tint) {
  const ShapeStyle& style = shape.Style;
  cairo_save(context);
  cairo_transform(context, &style.Transform);
  cairo_set_fill_rule(context, style.FillRule);
  cairo_set_line_width(context, style.OutlineWidth);
  cairo_set_line_cap(context, style.Cap);
  cairo_set_line_join(context, style.Join);
  AddPath(context, shape.Outline);
  if (SelectPaint(context, style.Fill, style.Opacity, tint)) cairo_fill_preserve(context);
  // The outline goes over the fill, and each gets the opacity separately, so a translucent outline
  // shows the fill beneath its inner half.
  if (SelectPaint(context, style.Outline, style.Opacity, tint)) cairo_stroke_preserve(context);
  // The path is not part of what cairo_restore brings back; left alone, it would be added to the
  // next shape.
  cairo_new_path(context);
  cairo_restore(context);
}

}  // namespace

// Changes the context's matrix and dash without restoring them. A 24 by 24 view in a 48 by 32 area
// is scaled by 32/24 and leaves 8 pixels free on either side.
void PaintDrawing(cairo_t* context, const Drawing& drawing, Rect area, Colour tint) {
  const double scale = std::min(area.Width() / drawing.ViewSize.X, area.Height() / drawing.ViewSize.Y);
  const PointF centre = drawing.ViewCorner + drawing.ViewSize * 0.5;
  cairo_translate(context, (area.Left + area.Right) / 2.0, (area.Top + area.Bottom) / 2.0);
  cairo_scale(context, scale, scale);
  cairo_translate(context, -centre.X, -centre.Y);
  cairo_set_dash(context, nullptr, 0, 0);
  for (const Drawing::Shape& shape : drawing.Shapes) PaintShape(context, shape, tint);
}

Icon::Icon(std::string_view name) {
  const std::string file = std::string(name) + ".svg";
  const auto svg = FindResource(file);
  if (!svg) throw std::invalid_argument("There is no icon " + file);
  *this = FromSvg(*svg);
}

Icon Icon::FromSvg(std::string_view svg) {
  Icon icon;
  icon.drawing_ = std::make_shared<const Drawing>(ParseSvg(svg));
  return icon;
}

Size Icon::Extent() const {
  if (!drawing_) return {};
  // Rounded up, so a view 23.5 wide reports 24.
  return {static_cast<int>(std::ceil(drawing_->ViewSize.X)), static_cast<int>(std::ceil(drawing_->ViewSize.Y))};
}

Bitmap Icon::Render(Size size, Colour tint) const {
  Bitmap picture = Bitmap::SeeThrough(size);
  Canvas(picture).DrawIcon(picture.Area(), *this, tint);
  return picture;
}

}  // namespace orvane
