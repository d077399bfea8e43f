#pragma once

// For the platform layer's own source files only.

#include <cairo.h>

#include <memory>

#include "platform/bitmap.h"

namespace orvane {

struct CairoRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
  void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};

template <typename T>
using CairoHandle = std::unique_ptr<T, CairoRelease>;

/// Shares the pixels of a part, which must lie within the bitmap.
CairoHandle<cairo_surface_t> SurfaceOver(const Bitmap& bitmap, Rect part);

inline void SetSourceColour(cairo_t* context, Colour colour, double opacity = 1) {
  cairo_set_source_rgba(context, colour.Red / 255.0, colour.Green / 255.0, colour.Blue / 255.0, opacity);
}

}  // namespace orvane
