#pragma once

#include <string>
#include <string_view>

#include "platform/font.h"

namespace orvane {

class Canvas;

/// One line, and the font in which it has room.
struct FittedText {
  std::string Text;
  Font Typeface;

  int Width() const { return Typeface.Width(Text); }
  /// The letters stand on the row above `baseline`.
  void Draw(Canvas& canvas, int left, int baseline, Colour ink) const;
};

/// Sets a text that is too wide in a smaller font. Where `least_height` is still too large, dots stand for its end.
FittedText FitText(std::string_view text, const Font& font, int width, int least_height = 1);

}  // namespace orvane
