/*
 * Builds a button face from two overlaid rounded rectangles, and an arrow button from that face
 * with a black triangle on top.
 */
#include "ui/controls/button_face.h"

#include "platform/canvas.h"

namespace orvane {
namespace {

constexpr Colour kFace = Colour::FromRgb(0xF0F0EC);
constexpr Colour kPressedFace = Colour::FromRgb(0xB8B8B0);
constexpr Colour kShadow = Colour::FromRgb(0xB0B0A8);
constexpr Colour kOutline = Colour::FromRgb(0x484840);

}  // namespace

void DrawButtonFace(Canvas& canvas, Rect area, int scale, bool pressed) {
  const int radius = 2 * scale;
  canvas.DrawRoundedRectangle(area, radius, Pen{kOutline}, Brush{pressed ? kPressedFace : kShadow});
  if (pressed) return;
  Rect top = area.Grown(-1);
  // Ends scale pixels short, so that a strip of the shadow colour shows below the face.
  top.Bottom -= scale;
  canvas.DrawRoundedRectangle(top, radius - 1, kNoPen, Brush{kFace});
}

void DrawArrowButton(Canvas& canvas, Rect area, int direction, int scale, bool pressed) {
  DrawButtonFace(canvas, area, scale, pressed);
  const PointF centre{(area.Left + area.Right - 1) / 2.0, (area.Top + area.Bottom - 1) / 2.0};
  const double half_height = area.Height() / 4.0;
  // The integer division comes first: at a width of 24 the tip lies 4 pixels from the centre, on
  // the side that the sign of direction picks.
  const double reach = direction * (area.Width() / 5);
  canvas.DrawPolygon(
      {centre + PointF{reach, 0}, centre + PointF{-reach, -half_height}, centre + PointF{-reach, half_height}}, kNoPen,
      Brush{kBlack});
}

}  // namespace orvane
