#pragma once

// For the platform layer's own source files only. platform/icon.h describes the subset of SVG.

#include <string_view>
#include <vector>

#include "platform/cairo_handles.h"
#include "platform/svg_path.h"

namespace orvane {

struct GradientStop {
  double Offset = 0;
  Colour Ink;
  double Opacity = 1;
};

struct Paint {
  enum class Source { None, Plain, Tint, Gradient };

  Source From = Source::None;
  Colour Ink;
  PointF Start;
  PointF End;
  std::vector<GradientStop> Stops;
};

struct ShapeStyle {
  Paint Fill{Paint::Source::Plain};
  Paint Outline;
  double OutlineWidth = 1;
  double Opacity = 1;
  cairo_line_cap_t Cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t Join = CAIRO_LINE_JOIN_MITER;
  cairo_fill_rule_t FillRule = CAIRO_FILL_RULE_WINDING;
  cairo_matrix_t Transform{1, 0, 0, 1, 0, 0};
};

struct Drawing {
  struct Shape {
    Path Outline;
    ShapeStyle Style;
  };

  PointF ViewCorner;
  PointF ViewSize;
  std::vector<Shape> Shapes;
};

/// Throws std::invalid_argument for what is outside the subset.
Drawing ParseSvg(std::string_view svg);

/// Changes the state of the context.
void PaintDrawing(cairo_t* context, const Drawing& drawing, Rect area, Colour tint);

}  // namespace orvane
