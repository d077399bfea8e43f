#include "display/map/map_labels.h"

#include <algorithm>

#include "display/map/map_frame.h"

namespace orvane {
namespace {

constexpr int kRingClearance = 5;
constexpr int kCornerRadius = 4;

Point TextCorner(const MapFrame& frame, Point at, Size size, LabelMode mode) {
  if (mode.BesideRing && frame.Settings.AppIndLandable == 0) at.X += frame.Scaled(kRingClearance);
  if (mode.Anchor == Align::Right) return {at.X - size.Width - frame.Scaled(3), at.Y};
  if (mode.Anchor == Align::Centre) return {at.X - size.Width / 2, at.Y - size.Height / 2};
  return at;
}

Rect BoxAround(const MapFrame& frame, Rect text, LabelBox kind) {
  // The top of the cell is only for accents.
  const int top = text.Top + (text.Height() + 4) / 8;
  if (kind == LabelBox::White) return {text.Left - 1, top, text.Right, text.Bottom};
  const int margin = kind == LabelBox::Framed ? frame.Scaled(2) : 2;
  return {text.Left - margin, top - margin, text.Right + margin, text.Bottom + 1};
}

}  // namespace

bool LabelStore::ClaimLabelArea(const Rect& box) {
  const bool free = std::ranges::none_of(claimed_, [&](const Rect& other) { return RectanglesOverlap(box, other); });
  if (claimed_.size() < kCapacity) claimed_.push_back(box);
  return free;
}

Point ClampLabelToMap(Rect box, const Rect& area) {
  constexpr int kStepDown = 4;
  constexpr int kSymbolHeight = 10;
  Point shift{0, std::max(area.Top - box.Top, 0)};

  if (const int excess = box.Right - area.Right; excess > 0) {
    const int room = kStepDown - shift.Y;
    if (room > 0 && excess < kStepDown) {
      shift.Y += std::min(excess, room);
    } else if (room > 0) {
      shift.Y += std::clamp(area.Right - box.Left - shift.Y - excess + kSymbolHeight, 0, kStepDown);
    }
    shift.X = -excess;
  }

  if (const int excess = box.Bottom + shift.Y - area.Bottom; excess > 0) {
    const int jump = box.Height() + (shift.X < -kStepDown ? kSymbolHeight : 2 * shift.X);
    shift.Y -= shift.X == 0 ? excess : std::max(jump, excess);
  }

  shift.X = std::max(shift.X, area.Left - box.Left);
  return shift;
}

void DrawTextInBox(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, std::string_view text, PointF at,
                   LabelMode mode, Overlap overlap) {
  const Rect& area = frame.Area();
  const Rect reach{area.Left - 2, area.Top - 2, area.Right + frame.Scaled(6) + 1, area.Bottom + 3};
  if (text.empty() || !reach.Contains(at)) return;

  const Font& font = mode.Box == LabelBox::Framed ? frame.Fonts.MapWindowBoldFont : frame.Fonts.MapWindowFont;
  const Size size = font.Measure(text);
  Point corner = TextCorner(frame, NearestPixel(at), size, mode);
  Rect box = BoxAround(frame, Rect::At(corner, size), mode.Box);
  if (mode.Box != LabelBox::None) {
    const Point shift = ClampLabelToMap(box, area);
    corner = corner + shift;
    box = box.Moved(shift);
  }
  if (!labels.ClaimLabelArea(box) && overlap == Overlap::Avoid) return;

  if (mode.Box == LabelBox::None) return canvas.DrawOutlinedText(corner, text, font, kBlack, kWhite);
  const Pen outline = mode.Box == LabelBox::Framed ? Pen{kBlack, frame.Scaled(1)} : kNoPen;
  const int radius = mode.Box == LabelBox::White ? 0 : frame.Scaled(kCornerRadius);
  canvas.DrawRoundedRectangle(box, radius, outline, Brush{kWhite});
  canvas.DrawText(corner, text, font);
}

}  // namespace orvane
