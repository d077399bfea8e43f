#pragma once

// For the platform layer's own source files only.

#include <cairo.h>

#include <memory>

#include "platform/bitmap.h"

namespace orvane {

#ifdef __SANITIZE_THREAD__
extern "C" void __tsan_read1(void* address);
extern "C" void __tsan_write1(void* address);
#endif

/// Cairo and pixman write pixels and the state of a context where the race checker cannot see it, in libraries built
/// without it. So that two of our threads that share a bitmap or a canvas are still reported, each call that draws
/// tells it of a write to the first pixel and to the canvas, and each that copies a bitmap of a read of its first
/// pixel. Without the checker these do nothing.
inline void NoteWrite([[maybe_unused]] const void* address) {
#ifdef __SANITIZE_THREAD__
  if (address) __tsan_write1(const_cast<void*>(address));
#endif
}

inline void NoteRead([[maybe_unused]] const void* address) {
#ifdef __SANITIZE_THREAD__
  if (address) __tsan_read1(const_cast<void*>(address));
#endif
}

/// The first pixel, or none.
inline const void* PixelsOf(const Bitmap& bitmap) { return bitmap.IsEmpty() ? nullptr : bitmap.Row(0).data(); }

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
