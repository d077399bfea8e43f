#pragma once

#include "platform/pixels.h"

namespace orvane {

/// Where the infoboxes stand. The numbers are those of the setting "InfoBoxGeometry".
enum class BoxGeometry {
  TopAndBottom = 0,
  TwoRowsBelow = 1,
  TwoRowsAbove = 2,
  TwoColumnsLeft = 4,
  TwoColumnsRight = 5,
  NineBoxes = 6,
  OneColumn = 7,
};

/// How the client area is shared between the map and the infoboxes, and how large things are drawn in it.
struct ScreenLayout {
  Rect ClientRect;
  /// The geometry in force, which is to be written back to the setting.
  BoxGeometry InfoBoxGeometry = BoxGeometry::NineBoxes;
  /// Sizes that are given for a screen of 320 x 240 are multiplied by this.
  int LayoutScale = 1;
  bool LandscapeLayout = false;
  bool SquareLayout = false;
  bool NineBoxLayout = false;

  int InfoBoxCount = 0;
  int InfoBoxWidth = 0;
  int InfoBoxHeight = 0;
  int CdiStripHeight = 0;
  /// What the infoboxes leave to the map.
  Rect MapRect;

  Rect InfoBoxRect(int box) const;
};

/// A stored geometry that does not suit the shape of the screen gives way to that shape's usual one.
ScreenLayout InitInfoBoxGeometry(Size client_size, int stored_geometry = 0);

}  // namespace orvane
