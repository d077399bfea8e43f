/*
 * Paints one box from stored state: a title at the top, a large value in the middle and a comment
 * at the bottom. The setters compare what they are given with what is held, store it and ask for a
 * repaint, so repeating a call costs no drawing. OnPaint draws the title first, since its fitted
 * width decides how far the brackets beside it may reach.
 */
#include "display/infoboxes/info_box.h"

#include <algorithm>

#include "display/fitted_text.h"
#include "display/unit_symbols.h"
#include "platform/canvas.h"
#include "ui/fonts.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kLongestText = 32;
constexpr Colour kNoValueColour{80, 80, 80};
/// In pixels. Smaller print cannot be read.
constexpr int kLeastSmallTextHeight = 8;

}  // namespace

InfoBox::InfoBox(Window& parent, Rect bounds, InfoBoxBorder border, const Fonts& fonts, int layout_scale)
    : Window(parent, bounds), border_(border), fonts_(fonts), scale_(layout_scale) {}

// Capitals and the cut come before the comparison, because content_ holds the finished form.
// Comparing the raw text would find a difference at every refresh for a title in mixed case.
void InfoBox::SetContent(InfoBoxContent content) {
  content.Title = ToUpper(content.Title);
  for (std::string* text : {&content.Title, &content.Value, &content.Comment}) {
    text->resize(FirstCharacters(*text, kLongestText).size());
  }
  if (content == content_) return;
  content_ = std::move(content);
  Invalidate();
}

// colours_ is derived from Inverse and has to change with it. The early return also holds for a
// new box, whose default style and default colours are both not inverse.
void InfoBox::SetStyle(const InfoBoxStyle& style) {
  if (style == style_) return;
  style_ = style;
  colours_ = ChoosePanelColours(style.Inverse);
  Invalidate();
}

void InfoBox::Highlight(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  Invalidate();
}

void InfoBox::OnMouseDown(Point) {
  if (OnClick) OnClick();
}

void InfoBox::OnPaint(Canvas& canvas) {
  const Rect interior = Interior();
  const int capital_height = fonts_.TitleWindowFont.Heights().CapitalHeight;
  const int title_baseline = interior.Top + scale_ + capital_height;
  const int comment_baseline = interior.Bottom - scale_ - 1;

  canvas.Clear(colours_.Background);
  const int title_width = DrawSmallText(canvas, content_.Title, title_baseline);
  if (style_.TitleBrackets) {
    DrawTitleBrackets(canvas, title_width, title_baseline);
  } else {
    DrawBorder(canvas);
  }
  DrawSmallText(canvas, content_.Comment, comment_baseline);
  DrawValue(canvas, {interior.Left, title_baseline, interior.Right, comment_baseline - capital_height});
  if (highlighted_) DrawFocusFrame(canvas);
}

Rect InfoBox::Interior() const {
  Rect interior = ClientRect();
  if (style_.TitleBrackets) return interior;
  if (border_.Top) interior.Top += scale_;
  if (border_.Right) interior.Right -= scale_;
  if (border_.Bottom) interior.Bottom -= scale_;
  return interior;
}

Colour InfoBox::ValueInk() const {
  switch (style_.ColouredValues ? content_.Colour : ValueColour::Normal) {
    case ValueColour::NoValue:
      return kNoValueColour;
    case ValueColour::Warning:
      return colours_.Red;
    case ValueColour::Reachable:
      return colours_.Blue;
    case ValueColour::Normal:
      break;
  }
  return colours_.Text;
}

void InfoBox::DrawBorder(Canvas& canvas) const {
  const Rect box = ClientRect(), interior = Interior();
  canvas.Fill({0, 0, box.Right, interior.Top}, kPanelBorderColour);
  canvas.Fill({interior.Right, 0, box.Right, box.Bottom}, kPanelBorderColour);
  canvas.Fill({0, interior.Bottom, box.Right, box.Bottom}, kPanelBorderColour);
}

int InfoBox::DrawSmallText(Canvas& canvas, std::string_view text, int baseline) const {
  const Rect room = Interior().Grown(-scale_);
  const Font& font = fonts_.TitleWindowFont;
  // The floor for shrinking is three quarters of the font's height but at least 8: a height of 16
  // allows 12, and a height of 10 gives 7, raised to 8.
  const FittedText fitted = FitText(text, font, room.Width(), std::max(font.Height() * 3 / 4, kLeastSmallTextHeight));
  fitted.Draw(canvas, room.Left + (room.Width() - fitted.Width()) / 2, baseline, colours_.Text);
  return fitted.Width();
}

void InfoBox::DrawTitleBrackets(Canvas& canvas, int title_width, int baseline) const {
  const int width = ClientRect().Width();
  // This is the x where the left bracket ends. A box 100 wide with a title of 40 and a scale of 1
  // gives 28, two pixels short of the title. A title of 92 gives 2, too little for a bracket, so
  // none is drawn.
  const int gap = (width - title_width) / 2 - 2 * scale_;
  if (gap <= 3 * scale_) return;

  const int level = baseline - (fonts_.TitleWindowFont.Heights().CapitalHeight + 1) / 2;
  for (const bool mirrored : {false, true}) {
    const auto at = [&](int x, int y) { return PointF(mirrored ? width - 1 - x : x, y); };
    const Pen pen{kPanelBorderColour, scale_};
    canvas.DrawLine(at(scale_, baseline + 5 * scale_), at(scale_, level + 2 * scale_), pen);
    canvas.DrawLine(at(scale_, level + 2 * scale_), at(3 * scale_, level), pen);
    canvas.DrawLine(at(3 * scale_, level), at(gap, level), pen);
  }
}

void InfoBox::DrawValue(Canvas& canvas, Rect band) {
  const bool has_symbol = content_.ValueUnit != Unit::None && content_.Colour != ValueColour::NoValue;
  const Bitmap* symbol = has_symbol ? &Symbol() : nullptr;
  // The slanted digits lean out over their own width.
  const int lean = 2 * scale_;
  const int symbol_room = lean + (symbol ? symbol->Width() : 0);

  const FittedText value = FitText(content_.Value, fonts_.InfoWindowFont, band.Width() - symbol_room - 2 * scale_);
  const int left = band.Left + (band.Width() - value.Width() - symbol_room + scale_) / 2;
  // The capital height is that of the typeface FitText chose, which may be smaller. A band from 11
  // to 48 with capitals 20 high puts the baseline at 40, so the digits fill 20 to 40.
  const int baseline = (band.Top + band.Bottom + value.Typeface.Heights().CapitalHeight + 1) / 2;
  value.Draw(canvas, left, baseline, ValueInk());
  if (symbol) canvas.DrawBitmap({left + value.Width() + lean, baseline - symbol->Height()}, *symbol);
}

const Bitmap& InfoBox::Symbol() {
  // The picture is fetched again only when the unit or the ink changes; the scale is fixed for the
  // life of the box. DrawValue asks only for a real unit, so the initial None never matches.
  if (symbol_.Of != content_.ValueUnit || symbol_.Ink != colours_.Text) {
    symbol_ = {content_.ValueUnit, colours_.Text, GetUnitSymbol(content_.ValueUnit, scale_, colours_.Text)};
  }
  return symbol_.Picture;
}

void InfoBox::DrawFocusFrame(Canvas& canvas) const {
  const auto [width, height] = ClientRect().Extent();
  const int length = 5 * scale_ + 2, thickness = scale_ + 1;
  // A flat bar and an upright one meet in each corner as an L. At a scale of 1 they are 7 by 2 and
  // 2 by 7.
  for (const Size mark : {Size{length, thickness}, Size{thickness, length}}) {
    for (const int x : {0, width - mark.Width}) {
      for (const int y : {0, height - mark.Height}) canvas.Fill(Rect::At({x, y}, mark), colours_.Text);
    }
  }
}

}  // namespace orvane
