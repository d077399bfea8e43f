#pragma once

// For the platform layer's own source files only.

#include <cairo.h>

#include <memory>
#include <mutex>

#include "platform/bitmap.h"

namespace orvane {

/// Cairo hands its scratch objects (clips, patterns, contexts) from one drawing to the next through pools that it
/// guards with atomics of its own, whichever thread draws. A race checker cannot follow those in a library that was
/// built without it, and would report each hand-over between threads that draw into different bitmaps. So the platform
/// layer calls into Cairo one thread at a time: every call, the release of a handle included, is made during a turn.
///
/// Turns nest within a thread, since a drawing step releases the handles that it made. During a turn nothing runs but
/// Cairo, FreeType and arithmetic of ours: no lock is taken and nothing waits, so the turn comes after every other
/// lock, and a thread waits for another's turn no longer than one drawing step.
class [[nodiscard]] CairoTurn {
 public:
  CairoTurn() { Turns().lock(); }
  ~CairoTurn() { Turns().unlock(); }
  CairoTurn(const CairoTurn&) = delete;
  CairoTurn& operator=(const CairoTurn&) = delete;

 private:
  static std::recursive_mutex& Turns();
};

struct CairoRelease {
  void operator()(cairo_t* context) const { InTurn(cairo_destroy, context); }
  void operator()(cairo_surface_t* surface) const { InTurn(cairo_surface_destroy, surface); }
  void operator()(cairo_pattern_t* pattern) const { InTurn(cairo_pattern_destroy, pattern); }
  void operator()(cairo_font_face_t* face) const { InTurn(cairo_font_face_destroy, face); }
  void operator()(cairo_font_options_t* options) const { InTurn(cairo_font_options_destroy, options); }
  void operator()(cairo_scaled_font_t* font) const { InTurn(cairo_scaled_font_destroy, font); }

 private:
  template <typename T>
  static void InTurn(void (*destroy)(T*), T* handle) {
    const CairoTurn turn;
    destroy(handle);
  }
};

template <typename T>
using CairoHandle = std::unique_ptr<T, CairoRelease>;

/// Shares the pixels of a part, which must lie within the bitmap. Takes a turn of its own.
CairoHandle<cairo_surface_t> SurfaceOver(const Bitmap& bitmap, Rect part);

/// During a turn.
inline void SetSourceColour(cairo_t* context, Colour colour, double opacity = 1) {
  cairo_set_source_rgba(context, colour.Red / 255.0, colour.Green / 255.0, colour.Blue / 255.0, opacity);
}

}  // namespace orvane
