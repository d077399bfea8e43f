/*
 * Works out from the window size and the stored geometry where the map and the info boxes go.
 * InitInfoBoxGeometry fills one ScreenLayout in steps, and its helpers read what earlier steps
 * have set: geometry and flags, then the box count, the box size and last the map. InfoBoxRect
 * needs all of these, since many corners are measured from the edge of the map.
 */
#include "ui/screen_layout.h"

#include <algorithm>

namespace orvane {
namespace {

using enum BoxGeometry;

constexpr int kStandardLongSide = 320;
constexpr int kStandardShortSide = 240;
/// Of the nine boxes, so many fill the inner column. The others stand under the vario gauge.
constexpr int kNineBoxRows = 6;

BoxGeometry ChooseGeometry(Size size, int stored) {
  // The stored number is only compared, so one that means nothing here, or that belongs to another
  // orientation, ends in the default for the shape of the screen.
  const auto geometry = static_cast<BoxGeometry>(stored);
  if (size.Width == size.Height) return OneColumn;
  if (size.Width < size.Height) return geometry == TwoRowsBelow || geometry == TwoRowsAbove ? geometry : TopAndBottom;
  // OneColumn, left over from a square screen, would put three of the eight boxes below the edge.
  return geometry == TwoColumnsLeft || geometry == TwoColumnsRight ? geometry : NineBoxes;
}

Size BoxSize(const ScreenLayout& layout) {
  const auto [width, height] = layout.ClientRect.Extent();
  // The divisions round down: 640 by 480 gives boxes of 115 by 80.
  if (layout.NineBoxLayout) return {width * 18 / 100, height / kNineBoxRows};
  if (layout.SquareLayout) return {width / 5, height / 5};
  // Eight boxes make two columns of four, so each is a quarter of the height: 640 by 480 gives 112
  // by 120.
  if (layout.LandscapeLayout) return {width * 13 / 74, 2 * height / layout.InfoBoxCount};
  // The same in rows: 480 by 640 gives four boxes of 120 by 86 in each.
  return {2 * width / layout.InfoBoxCount, height * 5 / 37};
}

Rect MapArea(const ScreenLayout& layout) {
  const auto [left, top, right, bottom] = layout.ClientRect;
  const int width = layout.InfoBoxWidth, height = layout.InfoBoxHeight;
  switch (layout.InfoBoxGeometry) {
    case TopAndBottom:
      return {left, top + height, right, bottom - height};
    case TwoRowsBelow:
      return {left, top, right, bottom - 2 * height};
    case TwoRowsAbove:
      return {left, top + 2 * height, right, bottom};
    case TwoColumnsLeft:
      return {left + 2 * width, top, right, bottom};
    case OneColumn:
      return {left, top, right - width, bottom};
    // TwoColumnsRight and NineBoxes both take two columns from the right.
    default:
      return {left, top, right - 2 * width, bottom};
  }
}

Point BoxCorner(const ScreenLayout& layout, int box) {
  const int width = layout.InfoBoxWidth, height = layout.InfoBoxHeight;
  // Group is the row or column and place the position in it: box 5 of eight has group 1 and place
  // 1. The nine-box and one-column layouts do not use them.
  const int group = box / (layout.InfoBoxCount / 2), place = box % (layout.InfoBoxCount / 2);
  const Rect map = layout.MapRect;
  switch (layout.InfoBoxGeometry) {
    case TopAndBottom:
      return {place * width, group == 0 ? 0 : map.Bottom};
    case TwoRowsBelow:
      return {place * width, map.Bottom + group * height};
    case TwoRowsAbove:
      return {place * width, group * height};
    case TwoColumnsLeft:
      return {group * width, place * height};
    case TwoColumnsRight:
      return {map.Right + group * width, place * height};
    case NineBoxes:
      // Boxes 6, 7 and 8 stand in the outer column at rows 3, 4 and 5, which leaves its upper half
      // free. Boxes 0 to 5 fall through to the single column at the edge of the map.
      if (box >= kNineBoxRows) return {map.Right + width, (box - kNineBoxRows / 2) * height};
      [[fallthrough]];
    default:
      return {map.Right, box * height};
  }
}

}  // namespace

Rect ScreenLayout::InfoBoxRect(int box) const { return Rect::At(BoxCorner(*this, box), {InfoBoxWidth, InfoBoxHeight}); }

ScreenLayout InitInfoBoxGeometry(Size client_size, int stored_geometry) {
  ScreenLayout layout;
  layout.ClientRect = Rect::At({}, client_size);
  layout.InfoBoxGeometry = ChooseGeometry(client_size, stored_geometry);
  layout.LandscapeLayout = client_size.Width > client_size.Height;
  layout.SquareLayout = client_size.Width == client_size.Height;
  layout.NineBoxLayout = layout.InfoBoxGeometry == NineBoxes;
  const int long_side = std::max(client_size.Width, client_size.Height);
  // A long side of 640 gives scale 2, and so does a square of 480. Smaller screens stay at 1,
  // since 0 would make every scaled length vanish.
  layout.LayoutScale = std::max(long_side / (layout.SquareLayout ? kStandardShortSide : kStandardLongSide), 1);

  // Set before BoxSize, which divides by it.
  layout.InfoBoxCount = layout.NineBoxLayout ? 9 : layout.SquareLayout ? 5 : 8;
  const Size box = BoxSize(layout);
  layout.InfoBoxWidth = box.Width;
  layout.InfoBoxHeight = box.Height;
  layout.CdiStripHeight = box.Height * 10 / 31;
  layout.MapRect = MapArea(layout);
  return layout;
}

}  // namespace orvane
