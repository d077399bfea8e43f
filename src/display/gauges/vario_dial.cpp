/*
 * Draws half a dial for climb rates, with zero at the left, lift above and sink below. The
 * constructor works out a needle outline for each whole degree and paints the fixed parts into a
 * face bitmap; Draw copies that face and paints the reading over it. Ticks, bands, numbers and
 * needles all take their coordinates from OnDial, so they share one geometry. Rates come in as m/s
 * and are turned into the chosen unit only for angles and text.
 */
#include "display/gauges/vario_dial.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "display/fitted_text.h"
#include "display/unit_symbols.h"
#include "platform/canvas.h"
#include "platform/icon.h"
#include "ui/fonts.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kFullScaleRate = 5;
constexpr int kFullScaleAngle = 90;
// Degrees that the needle may go past the angle of the full-scale rate.
constexpr int kNeedleOvershoot = 2;
constexpr int kDegreesPerTick = 9;
/// The dial is so much taller than a circle.
constexpr double kStretch = 1.095;

// In reference pixels. Insets count from the dial's rim.
constexpr double kBandInset = 4;
constexpr double kNumberInset = 10.5;
// Also the inner end of the long ticks, so the needle's tip just meets them.
constexpr double kNeedleTipInset = 6;
constexpr double kNeedleBaseInset = 15;
constexpr double kNeedleHalfWidth = 4;
// DrawVarioTextBox keeps its values to the right of this mark, so a longer mark leaves them less
// room.
constexpr int kZeroMarkLength = 17;
constexpr int kCornerWidth = 14;
constexpr int kCornerDistance = 24;
constexpr int kIconSide = 12;

/// Below this, ballast and bugs count as none.
constexpr double kLeastShare = 0.001;

struct BandColours {
  Colour Lift;
  Colour Sink;
};
constexpr BandColours kBands{Colour::FromRgb(0x8FDC9A), Colour::FromRgb(0xF6C08A)};
constexpr BandColours kInverseBands{Colour::FromRgb(0x1C7A34), Colour::FromRgb(0x94500F)};

// Cut down to whole degrees, so the full-scale rate cannot land beyond 90: a factor of 1 gives 90
// / 5 = 18, and 1.944 gives 9 from 9.26.
int DegreesPerUnit(Unit unit) { return TruncateToInt(kFullScaleAngle / (kFullScaleRate * GetUnitFactor(unit))); }

// Rounding to whole tenths first lets -0.04 print as 0.0 without a minus. Rates past 99.9 either
// way stop there, which bounds the text's width.
std::string FormatRate(double rate) {
  constexpr int kMostTenths = 999;
  return fmt::format("{:.1f}", std::clamp(RoundToInt(rate * 10), -kMostTenths, kMostTenths) / 10.0);
}

std::string FormatShare(double share) { return fmt::format("{:.0f}%", share * 100); }

}  // namespace

// Members are initialised in the order of their declaration, and some need earlier ones:
// angle_limit_ needs degrees_per_unit_, and the bitmaps need colours_. With 18 degrees per unit
// and a factor of 1 the limit is 18 * 5 + 2 = 92.
VarioDial::VarioDial(Size size, int layout_scale, const Fonts& fonts, Unit unit, bool inverse)
    : size_(size),
      scale_(layout_scale),
      label_font_(fonts.TitleWindowFont),
      value_font_(fonts.CDIWindowFont),
      unit_(unit),
      inverse_(inverse),
      colours_(ChoosePanelColours(inverse)),
      degrees_per_unit_(DegreesPerUnit(unit)),
      angle_limit_(TruncateToInt(degrees_per_unit_ * kFullScaleRate * GetUnitFactor(unit)) + kNeedleOvershoot),
      face_(size, colours_.Background),
      symbol_(GetUnitSymbol(unit, layout_scale, colours_.Label)),
      circling_icon_(Icon("vario_circling").Render({kIconSide * scale_, kIconSide * scale_}, colours_.Text)) {
  // The order matters, since NeedleFor takes angle + angle_limit_ as the index: with a limit of
  // 92, angle -92 is at 0 and level flight at 92.
  for (int angle = -angle_limit_; angle <= angle_limit_; ++angle) needles_.push_back(ComputeNeedleShape(angle));
  DrawFace();
}

// The clamp keeps NeedleFor inside needles_. With 18 degrees per unit and a factor of 1, 2.5 m/s
// gives 45, while -7 m/s gives -126 and is held at -92.
int VarioDial::NeedleAngle(double rate) const {
  return std::clamp(RoundToInt(degrees_per_unit_ * GetUnitFactor(unit_) * rate), -angle_limit_, angle_limit_);
}

// Angle 0 points left from the pivot and 90 points up; the minus is there because y grows
// downwards. Inset and aside are in reference pixels. At width 100 and height 240 the rim's top is
// 109.5 above the pivot; at height 200 the stretch drops to 1 and the rim just reaches the
// window's edge.
PointF VarioDial::OnDial(double angle, double inset, double aside) const {
  const double radius = size_.Width - inset * scale_, offset = aside * scale_;
  const double sine = std::sin(ToRadians(angle)), cosine = std::cos(ToRadians(angle));
  const PointF pivot(size_.Width - 0.5, size_.Height / 2 - 0.5);
  // The stretch must not push the rim out of the window.
  const double stretch = std::min(kStretch, size_.Height / 2.0 / size_.Width);
  return pivot + PointF(offset * sine - radius * cosine, -stretch * (radius * sine + offset * cosine));
}

// The tip must stay in the middle: DrawVarioNeedle draws these points as an open line too, which
// leaves out the base.
VarioDial::NeedleShape VarioDial::ComputeNeedleShape(int angle) const {
  return {OnDial(angle, kNeedleBaseInset, -kNeedleHalfWidth), OnDial(angle, kNeedleTipInset),
          OnDial(angle, kNeedleBaseInset, kNeedleHalfWidth)};
}

// The face

void VarioDial::DrawFace() {
  Canvas canvas(face_);
  const BandColours bands = inverse_ ? kInverseBands : kBands;
  DrawBand(canvas, 0, kFullScaleAngle, bands.Lift);
  DrawBand(canvas, -kFullScaleAngle, 0, bands.Sink);

  for (int angle = -kFullScaleAngle; angle <= kFullScaleAngle; angle += kDegreesPerTick) {
    const bool major = angle % (2 * kDegreesPerTick) == 0;
    const double half_width = major ? 0.9 : 0.45, inset = major ? kNeedleTipInset : kBandInset;
    canvas.DrawPolygon({OnDial(angle, 0, -half_width), OnDial(angle, 0, half_width), OnDial(angle, inset, half_width),
                        OnDial(angle, inset, -half_width)},
                       kNoPen, Brush{colours_.Text});
    // Numbers go only on the long ticks between zero and the ends: 1 to 4 at 18 degrees per unit,
    // and 2, 4, 6, 8 at 9.
    if (!major || angle == 0 || std::abs(angle) == kFullScaleAngle) continue;

    const FittedText number{std::to_string(std::abs(angle) / degrees_per_unit_), label_font_};
    const PointF centre = OnDial(angle, kNumberInset);
    number.Draw(canvas, RoundToInt(centre.X + 0.5 - number.Width() / 2.0),
                RoundToInt(centre.Y + 0.5 + label_font_.Heights().CapitalHeight / 2.0), colours_.Label);
  }
  DrawVarioZeroMark(canvas);
}

// The outline runs along the rim and returns along the inset. The second loop has to go backwards,
// or the polygon would cross itself.
void VarioDial::DrawBand(Canvas& canvas, int from_angle, int to_angle, Colour colour) const {
  std::vector<PointF> outline;
  for (int angle = from_angle; angle <= to_angle; ++angle) outline.push_back(OnDial(angle, 0));
  for (int angle = to_angle; angle >= from_angle; --angle) outline.push_back(OnDial(angle, kBandInset));
  canvas.DrawPolygon(outline, kNoPen, Brush{colour});
}

void VarioDial::DrawVarioZeroMark(Canvas& canvas) const {
  canvas.Fill(Rect::At({0, size_.Height / 2 - 1}, {kZeroMarkLength * scale_, 2}), colours_.Text);
}

// What moves

void VarioDial::Draw(const VarioReading& reading, Bitmap& picture) const {
  // Copying the face wipes out the last reading. The needle is drawn last because ClearCorner
  // fills whole rectangles and could cut into it.
  picture = face_;
  Canvas canvas(picture);
  for (int row = 0; row < std::ssize(reading.Rows); ++row) {
    if (reading.Rows[row]) DrawVarioTextBox(canvas, row, *reading.Rows[row]);
  }
  DrawVarioSpeedToFly(canvas, reading.SpeedCommand, reading.ColouredSpeedCommand);
  if (reading.CirclingIcon) DrawVarioCirclingIcon(canvas);
  DrawVarioBallast(canvas, reading.Ballast);
  DrawVarioBugs(canvas, reading.Bugs);
  DrawVarioNeedle(canvas, reading);
}

void VarioDial::DrawVarioNeedle(Canvas& canvas, const VarioReading& reading) const {
  // An open outline under the filled needle, so the two can be told apart.
  if (reading.AverageNeedle) canvas.DrawPolyline(NeedleFor(*reading.AverageNeedle), Pen{colours_.Text, scale_});
  canvas.DrawPolygon(NeedleFor(reading.Needle), Pen{colours_.Text}, Brush{colours_.Text});
}

void VarioDial::DrawVarioTextBox(Canvas& canvas, int row, const VarioReading::Row& text) const {
  const int label_height = label_font_.Heights().CapitalHeight;
  const int value_height = std::max(value_font_.Heights().CapitalHeight, symbol_.Height());
  // The 5 is one above the label, two between label and value, and two below. With capitals of 7
  // and 11 at scale 1 a row takes 23; in a height of 150 the first row's top is 41 and its value's
  // baseline 61.
  const int row_height = label_height + value_height + 5 * scale_;
  const int top = (size_.Height - 3 * row_height) / 2 + row * row_height + scale_;
  const int right = size_.Width - scale_;

  const FittedText label{std::string(text.Label), label_font_};
  label.Draw(canvas, right - label.Width(), top + label_height, colours_.Label);

  const int baseline = top + label_height + 2 * scale_ + value_height;
  const int value_right = right - symbol_.Width() - scale_;
  const FittedText value =
      FitText(FormatRate(text.Rate * GetUnitFactor(unit_)), value_font_, value_right - (kZeroMarkLength + 1) * scale_);
  // Struck again a pixel aside where the size allows, since the font's own strokes are lost in sunlight.
  for (int shift = 0; shift < scale_; ++shift) {
    value.Draw(canvas, value_right - value.Width() - shift, baseline, colours_.Text);
  }
  canvas.DrawBitmap({right - symbol_.Width(), baseline - symbol_.Height()}, symbol_);
}

void VarioDial::ClearCorner(Canvas& canvas, bool lower) const {
  // Four wider than the arrow and the icon. The height of 14 holds the longest arrow, four steps
  // of 3.
  const Size area{(kCornerWidth + 4) * scale_, kCornerWidth * scale_};
  const int top = lower ? size_.Height - kCornerDistance * scale_ : kCornerDistance * scale_ - area.Height;
  canvas.Fill(Rect::At({size_.Width - area.Width, top}, area), colours_.Background);
}

void VarioDial::DrawVarioSpeedToFly(Canvas& canvas, double command, bool coloured) const {
  constexpr double kSpeedPerStep = 4;
  constexpr int kMostSteps = 4;
  // A command of 9 m/s gives 2 steps, drawn as one bar and the arrowhead. Under half a step
  // nothing is drawn and the scale's number stays.
  const int steps = std::clamp(RoundToInt(command / kSpeedPerStep), -kMostSteps, kMostSteps);
  if (steps == 0) return;

  // Faster is a push on the stick, so that arrow points down.
  const bool faster = steps > 0;
  const Brush brush{!coloured ? colours_.Text : faster ? colours_.Red : colours_.Blue};
  const double left = size_.Width - kCornerWidth * scale_ - 0.5, right = size_.Width - 0.5;
  // Both signs turn with the direction, so the same loop builds downwards in the lower corner and
  // upwards in the upper one. The gap is one pixel at any scale.
  const double pitch = (faster ? 3 : -3) * scale_, gap = faster ? 1 : -1;
  double y = (faster ? size_.Height - kCornerDistance * scale_ : kCornerDistance * scale_) - 0.5;

  ClearCorner(canvas, faster);
  for (int bar = 1; bar < std::abs(steps); ++bar, y += pitch) {
    canvas.DrawPolygon({{left, y}, {right, y}, {right, y + pitch - gap}, {left, y + pitch - gap}}, kNoPen, brush);
  }
  canvas.DrawPolygon({{left, y}, {(left + right) / 2, y + pitch}, {right, y}}, kNoPen, brush);
}

void VarioDial::DrawVarioCirclingIcon(Canvas& canvas) const {
  const Point corner{size_.Width - kCornerWidth * scale_, size_.Height - kCornerDistance * scale_};
  ClearCorner(canvas, true);
  canvas.DrawBitmap(corner, circling_icon_);
}

void VarioDial::DrawVarioBallast(Canvas& canvas, double ballast) const {
  if (ballast < kLeastShare) return;
  const int line = label_font_.Heights().CapitalHeight + scale_;
  FittedText{FormatShare(ballast), label_font_}.Draw(canvas, scale_, line, colours_.Text);
  FittedText{"Bal", label_font_}.Draw(canvas, scale_, 2 * line + 1, colours_.Label);
}

// Shows what is lost, not what is left: 0.85 appears as 15%.
void VarioDial::DrawVarioBugs(Canvas& canvas, double bugs) const {
  if (bugs > 1 - kLeastShare) return;
  const int baseline = size_.Height - scale_;
  const int line = label_font_.Heights().CapitalHeight + 2 * scale_;
  FittedText{"Bug", label_font_}.Draw(canvas, scale_, baseline - line, colours_.Label);
  FittedText{FormatShare(1 - bugs), label_font_}.Draw(canvas, scale_, baseline, colours_.Text);
}

}  // namespace orvane
