/*
 * Derives the font sizes from the longer side of the client area, so turning the screen leaves
 * them alike, except that infobox values must also fit the width of an infobox. Dialogs use the
 * same calculation, on a square screen with an upright layout in place of the real one.
 */
#include "ui/fonts.h"

#include <algorithm>

#include "ui/screen_layout.h"

namespace orvane {
namespace {

constexpr char kTextFace[] = "Tahoma";
/// The screen that upright layouts are drawn for, at layout scale 1.
constexpr int kUprightWidth = 240;
constexpr int kUprightHeight = 320;
constexpr int kMedium = 500;
constexpr int kBold = 700;

int Scaled(int size, double factor) { return static_cast<int>(size * factor); }

/// One pixel taller than the tallest font in which a time of day fits an infobox.
Font MakeInfoWindowFont(int tallest, int box_width) {
  const Font font({.Face = "DejaVu Sans Condensed", .Height = tallest, .Weight = kBold, .Italic = true});
  // Starting one below the limit keeps the final height + 1 within tallest. The loop ends at 1
  // even if the text is still too wide.
  int height = tallest - 1;
  while (height > 1 && font.WithHeight(height).Width("00:00") > box_width) --height;
  return font.WithHeight(height + 1);
}

}  // namespace

Fonts InitialiseFonts(const ScreenLayout& layout) {
  // For 240 by 320, base is 320 / 9 = 35, unit is 25 and map_height is 12, as every result is cut
  // to a whole number.
  const int base = std::max(layout.ClientRect.Width(), layout.ClientRect.Height()) / 9;
  const int unit = Scaled(base, 0.7407407407407407);
  const int map_height = Scaled(unit, 0.507);
  const Font map_font({.Face = kTextFace, .Height = map_height, .Weight = kMedium});
  return {
      .InfoWindowFont = MakeInfoWindowFont(Scaled(base, 1.4), layout.InfoBoxWidth),
      .TitleWindowFont = Font({.Face = kTextFace, .Height = unit / 3, .Weight = kBold, .AntiAliased = false}),
      .CDIWindowFont = Font({.Height = Scaled(unit, 0.6), .Weight = kMedium, .FixedPitch = true}),
      .MapLabelFont = Font({.Face = kTextFace, .Height = Scaled(unit, 0.39), .Weight = kMedium, .Italic = true}),
      .StatisticsFont = map_font.WithHeight(Scaled(unit, 0.7)),
      .MapWindowFont = map_font,
      .MapWindowBoldFont = Font({.Face = kTextFace, .Height = map_height, .Weight = kBold}),
  };
}

Fonts InitialiseDialogFonts(const ScreenLayout& layout) {
  if (!layout.SquareLayout) return InitialiseFonts(layout);
  const int scale = layout.LayoutScale;
  // The infobox geometry is worked out anew, because InfoWindowFont depends on the box width.
  // Scale 2 gives 480 by 640.
  return InitialiseFonts(InitInfoBoxGeometry({kUprightWidth * scale, kUprightHeight * scale}));
}

}  // namespace orvane
