#pragma once

// For the platform layer's own source files only.

#include <cstdint>
#include <memory>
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

class GlyphSet;

/// The face keeps one set for each size it is asked for, so that however often a size is asked for again, as text is
/// shrunk to fit, its letters are learnt once. The set shares in the keeping of the face.
std::shared_ptr<const GlyphSet> GlyphSetOf(const std::shared_ptr<const Typeface>& face, int cell_height);

/// The letters of a face at one size. Thread-safe.
class GlyphSet {
 public:
  /// How much of each pixel a letter covers, in 255ths, with its pen on the corner of a pixel: Cairo lays every letter
  /// there, so this is what it would draw.
  struct Coverage {
    /// Of the first pixel, from the pen on the baseline.
    Point Corner;
    Size Extent;
    /// Row after row.
    std::vector<std::uint8_t> Values;
  };

  struct Letter {
    unsigned long Index = 0;
    /// Of the pen, from the start of the line.
    int X = 0;
    /// Lives as long as the set; null for a letter that covers nothing.
    const Coverage* Ink = nullptr;
  };

  struct Line {
    std::vector<Letter> Letters;
    int Width = 0;
  };

  GlyphSet(const Typeface& face, int cell_height);

  const Typeface& Face() const { return face_; }
  cairo_scaled_font_t* ScaledFont() const { return font_.get(); }
  FontHeightInfo Heights() const { return heights_; }

  /// Into `line`, whose room is used again.
  void Set(std::string_view text, Line& line) const;
  int Width(std::string_view text) const;
  /// The length in bytes of the longest beginning of the text that fits, in whole characters and at least one.
  std::size_t Fit(std::string_view text, int width) const;

 private:
  struct Glyph {
    unsigned long Index = 0;
    int Advance = 0;
    /// Made when the letter is first drawn.
    std::unique_ptr<const Coverage> Ink;
    bool Rendered = false;
  };

  /// Removes the first character from the text.
  Glyph& TakeGlyph(std::string_view& text) const REQUIRES(mutex_);
  std::unique_ptr<const Coverage> Render(unsigned long index) const;

  const Typeface& face_;
  CairoHandle<cairo_scaled_font_t> font_;
  FontHeightInfo heights_;
  mutable PrivateMutex mutex_{"glyph set"};
  mutable std::unordered_map<char32_t, Glyph> known_ GUARDED_BY(mutex_);
};

}  // namespace orvane
