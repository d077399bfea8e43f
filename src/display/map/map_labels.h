#pragma once

#include <string_view>
#include <vector>

#include "geodata/map_surface.h"

namespace orvane {

struct MapFrame;

/// The boxes of the labels that one background pass has drawn so far.
class LabelStore : public LabelPlacer {
 public:
  /// Later boxes are still tested, but not remembered.
  static constexpr std::size_t kCapacity = 99;

  /// The box is remembered even when it is not free.
  bool ClaimLabelArea(const Rect& box) override;
  void Clear() { claimed_.clear(); }

 private:
  std::vector<Rect> claimed_;
};

enum class LabelBox {
  None,
  White,
  /// White, with round corners.
  Rounded,
  /// Bold text in a round black frame.
  Framed,
};

struct LabelMode {
  LabelBox Box = LabelBox::None;
  /// Centre also centres the height.
  Align Anchor = Align::Left;
  /// Makes room for the ring round a reachable field.
  bool BesideRing = false;
};

inline constexpr LabelMode kArrivalLabel{.Box = LabelBox::Framed, .BesideRing = true};

enum class Overlap { Allow, Avoid };

/// How far a label's box has to move to lie in the area. One that leaves by the right edge also steps aside, so that it
/// does not come to cover its symbol.
Point ClampLabelToMap(Rect box, const Rect& area);

/// Draws a label whose point lies on the map, or just outside. A boxed one is moved so that all of it shows.
void DrawTextInBox(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                   LabelMode mode, Overlap overlap);

}  // namespace orvane
