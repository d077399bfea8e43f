#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

class GlyphSet;

struct FontDescription {
  /// DejaVu Sans Condensed stands in for a face that is not installed.
  std::string Face;
  /// Of the character cell, in pixels: ascent plus descent.
  int Height = 0;
  /// 400 is regular and 700 bold.
  int Weight = 400;
  bool Italic = false;
  bool FixedPitch = false;
  /// Keeps the designed outlines. Otherwise they are bent onto whole pixels, which suits small print.
  bool AntiAliased = true;
};

struct FontHeightInfo {
  int Height = 0;
  /// From the top of the cell to the baseline.
  int AscentHeight = 0;
  int CapitalHeight = 0;
};

/// A typeface at one size. Cheap to copy, and usable from several threads at once.
/// Texts are UTF-8; a byte that is not valid there shows as the replacement character.
class Font {
 public:
  /// Measures and draws nothing.
  Font() = default;
  explicit Font(const FontDescription& description);

  /// The same face at another size, without searching for it again.
  Font WithHeight(int height) const;

  const FontHeightInfo& Heights() const { return heights_; }
  int Height() const { return heights_.Height; }

  /// Of one line. Control characters take no room, except that a tab counts as a blank.
  int Width(std::string_view text) const;
  Size Measure(std::string_view text) const { return {Width(text), Height()}; }

  /// Breaks at line ends (LF, CR or both), and between words where a line would be too wide. A word that is too wide
  /// by itself is cut. There is always at least one line, and the lines point into `text`.
  std::vector<std::string_view> Wrap(std::string_view text, int width) const;
  /// The widest line by the height of all lines.
  Size MeasureWrapped(std::string_view text, int width) const;

  /// Whether the text can be wrapped into the room without cutting a word.
  bool Fits(std::string_view text, Size room) const;
  /// This font if the text fits, else the largest smaller one in which it does, down to two thirds of the height.
  Font ShrunkToFit(std::string_view text, Size room) const;

  /// Whether both are copies of one font.
  bool operator==(const Font& other) const { return glyphs_ == other.glyphs_; }

 private:
  friend class Canvas;

  explicit Font(std::shared_ptr<const GlyphSet> glyphs);

  std::shared_ptr<const GlyphSet> glyphs_;
  FontHeightInfo heights_;
};

}  // namespace orvane
