#pragma once

#include <functional>
#include <string>

#include "display/infoboxes/info_box_content.h"
#include "display/panel_colours.h"
#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/window.h"

namespace orvane {

struct Fonts;

/// The edges of a box that have a line.
struct InfoBoxBorder {
  bool Top = false;
  bool Right = false;
  bool Bottom = false;
};

struct InfoBoxStyle {
  bool Inverse = false;
  /// Otherwise every value has the colour of the text.
  bool ColouredValues = true;
  /// Brackets beside the title take the place of the border.
  bool TitleBrackets = false;

  bool operator==(const InfoBoxStyle&) const = default;
};

/// A title, a large value with its unit, and a comment. A text that would not fit is set smaller.
class InfoBox : public Window {
 public:
  InfoBox(Window& parent, Rect bounds, InfoBoxBorder border, const Fonts& fonts, int layout_scale);

  /// The title is put into capitals, and each text is cut to 32 characters.
  void SetContent(InfoBoxContent content);
  const InfoBoxContent& Content() const { return content_; }
  void SetStyle(const InfoBoxStyle& style);
  /// Shows or removes the marks in the corners. The keyboard stays with the map.
  void Highlight(bool highlighted);

  std::function<void()> OnClick;

 protected:
  void OnPaint(Canvas& canvas) override;
  void OnMouseDown(Point point) override;

 private:
  struct UnitSymbol {
    Unit Of = Unit::None;
    Colour Ink;
    Bitmap Picture;
  };

  /// The box without its border.
  Rect Interior() const;
  Colour ValueInk() const;
  void DrawBorder(Canvas& canvas) const;
  /// Returns the text's width.
  int DrawSmallText(Canvas& canvas, std::string_view text, int baseline) const;
  void DrawTitleBrackets(Canvas& canvas, int title_width, int baseline) const;
  void DrawValue(Canvas& canvas, Rect band);
  const Bitmap& Symbol();
  void DrawFocusFrame(Canvas& canvas) const;

  const InfoBoxBorder border_;
  const Fonts& fonts_;
  const int scale_;
  InfoBoxStyle style_;
  PanelColours colours_ = ChoosePanelColours(false);
  InfoBoxContent content_;
  UnitSymbol symbol_;
  bool highlighted_ = false;
};

}  // namespace orvane
