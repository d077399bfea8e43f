#include "display/fitted_text.h"

#include <algorithm>

#include "platform/canvas.h"
#include "util/text.h"

namespace orvane {

void FittedText::Draw(Canvas& canvas, int left, int baseline, Colour ink) const {
  canvas.DrawText({left, baseline - Typeface.Heights().AscentHeight}, Text, Typeface, ink);
}

FittedText FitText(std::string_view text, const Font& font, int width, int least_height) {
  Font fitting = font;
  width = std::max(width, 0);
  while (fitting.Width(text) > width && fitting.Height() > least_height) {
    const int in_proportion = fitting.Height() * width / fitting.Width(text);
    fitting = font.WithHeight(std::max(in_proportion, least_height));
  }

  FittedText fitted{std::string(text), fitting};
  while (fitted.Width() > width && !text.empty()) {
    text = FirstCharacters(text, CountCharacters(text) - 1);
    fitted.Text = std::string(text) + "…";
  }
  return fitted;
}

}  // namespace orvane
