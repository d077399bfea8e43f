#pragma once

#include <optional>
#include <string>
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

  bool ClaimLabelArea(const Rect& box) override;
  void TakeLabelArea(const Rect& box) override;
  bool IsKeptClear(const Rect& box) const override;
  /// For an overlay: takes the box, and keeps even the labels that must be shown off it where they can.
  void KeepClear(const Rect& box);
  void Clear() {
    claimed_.clear();
    kept_clear_.clear();
  }

 private:
  std::vector<Rect> claimed_;
  std::vector<Rect> kept_clear_;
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

/// Where a label goes, once it has been given its place.
struct PlacedLabel {
  std::string Text;
  Point Corner;  ///< Of the text.
  Rect Box;
  LabelMode Mode;
};

/// Places a label whose point lies on the map, or just outside. A boxed one is moved so that all of it shows. Nothing
/// when the point is too far off, or when the label is to avoid others and the place is taken.
std::optional<PlacedLabel> PlaceLabel(const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                                      LabelMode mode, Overlap overlap);
/// The label of a symbol, to its right. One that would have to slide more than its own width to show goes to the left
/// of the symbol instead, and is left out when it fits there no better.
std::optional<PlacedLabel> PlaceLabelBeside(const MapFrame& frame, LabelPlacer& labels, std::string_view text,
                                            PointF symbol, int gap, LabelMode mode, Overlap overlap);
void DrawPlacedLabel(Canvas& canvas, const MapFrame& frame, const PlacedLabel& label);

/// Places the label and draws it.
void DrawTextInBox(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                   LabelMode mode, Overlap overlap);

}  // namespace orvane
