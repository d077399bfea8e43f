/*
 * Decides where map labels go, then draws them. A label is laid out around its point, shifted onto
 * the map if it has a box, and tested against the boxes already taken; only then does it become a
 * PlacedLabel. All placing shares one LabelPlacer, so the order of calls is the order of priority.
 * Drawing claims nothing and can therefore come later.
 */
#include "display/map/map_labels.h"

#include <algorithm>
#include <cstdlib>

#include "display/map/map_frame.h"

namespace orvane {
namespace {

constexpr int kRingClearance = 5;
constexpr int kCornerRadius = 4;

Point TextCorner(const MapFrame& frame, Point at, Size size, LabelMode mode) {
  if (mode.BesideRing && frame.Settings.AppIndLandable == 0) at.X += frame.Scaled(kRingClearance);
  // Right means that the text ends here, three reference pixels short of the point.
  if (mode.Anchor == Align::Right) return {at.X - size.Width - frame.Scaled(3), at.Y};
  if (mode.Anchor == Align::Centre) return {at.X - size.Width / 2, at.Y - size.Height / 2};
  return at;
}

const Font& LabelFont(const MapFrame& frame, LabelMode mode) {
  return mode.Box == LabelBox::Framed ? frame.Fonts.MapWindowBoldFont : frame.Fonts.MapWindowFont;
}

Rect BoxAround(const MapFrame& frame, Rect text, LabelBox kind) {
  // The top of the cell is only for accents.
  const int top = text.Top + (text.Height() + 4) / 8;
  // Trims part of the cell's top: a text 20 high loses (20 + 4) / 8 = 3 pixels before any margin
  // is added.
  if (kind == LabelBox::White) return {text.Left - 1, top, text.Right, text.Bottom};
  const int margin = kind == LabelBox::Framed ? frame.Scaled(2) : 2;
  return {text.Left - margin, top - margin, text.Right + margin, text.Bottom + 1};
}

}  // namespace

// A label that was left out keeps nothing from the labels after it.
bool LabelStore::ClaimLabelArea(const Rect& box) {
  const bool free = std::ranges::none_of(claimed_, [&](const Rect& other) { return RectanglesOverlap(box, other); });
  if (free) TakeLabelArea(box);
  return free;
}

void LabelStore::TakeLabelArea(const Rect& box) {
  // Beyond the capacity the box is dropped silently, so later labels may overlap it.
  if (claimed_.size() < kCapacity) claimed_.push_back(box);
}

bool LabelStore::IsKeptClear(const Rect& box) const {
  return std::ranges::any_of(kept_clear_, [&](const Rect& other) { return RectanglesOverlap(box, other); });
}

void LabelStore::KeepClear(const Rect& box) {
  // Kept in a list of its own, because the claimed boxes do not tell overlays from labels, and
  // this list has no limit.
  kept_clear_.push_back(box);
  TakeLabelArea(box);
}

Point ClampLabelToMap(Rect box, const Rect& area) {
  constexpr int kStepDown = 4;
  constexpr int kSymbolHeight = 10;
  Point shift{0, std::max(area.Top - box.Top, 0)};

  if (const int excess = box.Right - area.Right; excess > 0) {
    // What is left of the step down after the top edge has pushed the box. With the area's right
    // edge at 100, a box from 70 to 103 moves 3 left and 3 down.
    const int room = kStepDown - shift.Y;
    if (room > 0 && excess < kStepDown) {
      shift.Y += std::min(excess, room);
    } else if (room > 0) {
      shift.Y += std::clamp(area.Right - box.Left - shift.Y - excess + kSymbolHeight, 0, kStepDown);
    }
    shift.X = -excess;
  }

  if (const int excess = box.Bottom + shift.Y - area.Bottom; excess > 0) {
    // A box that also moved sideways would land on its symbol if it rose by the excess alone, so
    // it jumps above. With a height of 20, a shift of 10 to the left and an excess of 2, it rises
    // by 30.
    const int jump = box.Height() + (shift.X < -kStepDown ? kSymbolHeight : 2 * shift.X);
    shift.Y -= shift.X == 0 ? excess : std::max(jump, excess);
  }

  // The left edge has the last word, so a box wider than the area shows its start. In an area from
  // 0 to 100, a box from 50 to 170 moves by -50, not -70.
  shift.X = std::max(shift.X, area.Left - box.Left);
  return shift;
}

namespace {

struct Layout {
  Point Corner;
  Rect Box;
  Point Shift;
};

/// Where the label would go, and how far it had to move to lie on the map. Nothing when its point is too far off.
std::optional<Layout> LayOutLabel(const MapFrame& frame, std::string_view text, PointF at, LabelMode mode) {
  const Rect& area = frame.Area();
  const Rect reach{area.Left - 2, area.Top - 2, area.Right + frame.Scaled(6) + 1, area.Bottom + 3};
  // This must come before NearestPixel below, which expects a point near the screen.
  if (text.empty() || !reach.Contains(at)) return std::nullopt;

  const Size size = LabelFont(frame, mode).Measure(text);
  const Point corner = TextCorner(frame, NearestPixel(at), size, mode);
  const Rect box = BoxAround(frame, Rect::At(corner, size), mode.Box);
  const Point shift = mode.Box == LabelBox::None ? Point{} : ClampLabelToMap(box, area);
  // Corner and box move together, so the text keeps its place within the box.
  return Layout{corner + shift, box.Moved(shift), shift};
}

std::optional<PlacedLabel> Claim(LabelPlacer& labels, std::string_view text, const Layout& layout, LabelMode mode,
                                 Overlap overlap) {
  if (!labels.ClaimLabelArea(layout.Box)) {
    if (overlap == Overlap::Avoid) return std::nullopt;
    // The failed claim recorded nothing. Taking the box here makes later labels avoid this one
    // even though it overlaps.
    labels.TakeLabelArea(layout.Box);
  }
  return PlacedLabel{std::string(text), layout.Corner, layout.Box, mode};
}

}  // namespace

std::optional<PlacedLabel> PlaceLabel(const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                                      LabelMode mode, Overlap overlap) {
  const std::optional<Layout> layout = LayOutLabel(frame, text, at, mode);
  if (!layout) return std::nullopt;
  return Claim(labels, text, *layout, mode, overlap);
}

std::optional<PlacedLabel> PlaceLabelBeside(const MapFrame& frame, LabelPlacer& labels, std::string_view text,
                                            PointF symbol, int gap, LabelMode mode, Overlap overlap) {
  // A label without a box is not moved onto the map, so it must lie on it whole rather than be cut at its edge.
  const Rect& area = frame.Area();
  const auto stays_near = [&](const Layout& layout) {
    const bool on_map = layout.Box.Left >= area.Left && layout.Box.Right <= area.Right;
    // Only the sideways shift counts; a box may move any distance up or down and still be near.
    return std::abs(layout.Shift.X) <= layout.Box.Width() && (mode.Box != LabelBox::None || on_map);
  };
  const std::optional<Layout> right = LayOutLabel(frame, text, symbol + PointF(gap, 0), mode);
  if (!right) return std::nullopt;
  const bool right_is_clear = !labels.IsKeptClear(right->Box);
  // A label that avoids others is left to Claim even over an overlay. If Claim refuses it, the
  // left side is not tried.
  if (stays_near(*right) && (right_is_clear || overlap == Overlap::Avoid)) {
    return Claim(labels, text, *right, mode, overlap);
  }

  // On the left the ring round a field is passed by the gap alone, and the text ends there.
  LabelMode left_mode = mode;
  left_mode.Anchor = Align::Right;
  left_mode.BesideRing = false;
  // The ring's width goes into the offset because TextCorner would add it to the right, towards
  // the symbol. At scale 1, a gap of 10 puts the point 15 to the left, and the text ends 3 further
  // on.
  const int ring = mode.BesideRing && frame.Settings.AppIndLandable == 0 ? frame.Scaled(kRingClearance) : 0;
  const std::optional<Layout> left = LayOutLabel(frame, text, symbol - PointF(gap + ring, 0), left_mode);
  const bool left_fits = left && stays_near(*left);
  // A label that must be shown, and that an overlay would cover on either side, is shown where it belongs.
  if (overlap == Overlap::Allow && stays_near(*right) && (!left_fits || labels.IsKeptClear(left->Box))) {
    return Claim(labels, text, *right, mode, overlap);
  }
  if (!left_fits) return std::nullopt;
  // Reached with Allow even over an overlay, when the right side would have slid too far.
  return Claim(labels, text, *left, left_mode, overlap);
}

void DrawPlacedLabel(Canvas& canvas, const MapFrame& frame, const PlacedLabel& label) {
  // The font follows from the stored mode, as it did when the text was measured, so the text still
  // fits its box.
  const Font& font = LabelFont(frame, label.Mode);
  if (label.Mode.Box == LabelBox::None) {
    return canvas.DrawOutlinedText(label.Corner, label.Text, font, kBlack, kWhite);
  }
  const Pen outline = label.Mode.Box == LabelBox::Framed ? Pen{kBlack, frame.Scaled(1)} : kNoPen;
  const int radius = label.Mode.Box == LabelBox::White ? 0 : frame.Scaled(kCornerRadius);
  canvas.DrawRoundedRectangle(label.Box, radius, outline, Brush{kWhite});
  canvas.DrawText(label.Corner, label.Text, font);
}

void DrawTextInBox(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                   LabelMode mode, Overlap overlap) {
  if (const auto label = PlaceLabel(frame, labels, text, at, mode, overlap)) DrawPlacedLabel(canvas, frame, *label);
}

}  // namespace orvane
