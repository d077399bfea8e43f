#pragma once

// For the platform layer's own source files only.

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cairo_handles.h"
#include "platform/font.h"
#include "platform/lock_order.h"

namespace orvane {

/// An installed face, and how to fit it into a character cell.
struct Typeface;

std::shared_ptr<const Typeface> FindTypeface(const FontDescription& description);

/// The letters of a face at one size. Thread-safe.
class GlyphSet {
 public:
  struct Line {
    /// From (0, 0) on the baseline.
    std::vector<cairo_glyph_t> Glyphs;
    int Width = 0;
  };

  GlyphSet(std::shared_ptr<const Typeface> face, int cell_height);

  const std::shared_ptr<const Typeface>& Face() const { return face_; }
  cairo_scaled_font_t* ScaledFont() const { return font_.get(); }
  FontHeightInfo Heights() const { return heights_; }

  Line Set(std::string_view text) const;
  int Width(std::string_view text) const;
  /// The length in bytes of the longest beginning of the text that fits, in whole characters and at least one.
  std::size_t Fit(std::string_view text, int width) const;

 private:
  struct Glyph {
    unsigned long Index = 0;
    int Advance = 0;
  };

  /// Removes the first character from the text.
  Glyph TakeGlyph(std::string_view& text) const REQUIRES(mutex_);

  std::shared_ptr<const Typeface> face_;
  CairoHandle<cairo_scaled_font_t> font_;
  FontHeightInfo heights_;
  mutable PrivateMutex mutex_{"glyph set"};
  mutable std::unordered_map<char32_t, Glyph> known_ GUARDED_BY(mutex_);
};

}  // namespace orvane
