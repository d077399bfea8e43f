/*
 * Draws two gauges at the left edge of the map: climb by height in the upper half, and arrows for
 * the height above or below final glide in the middle. FinalGlideBarAreas and DrawFinalGlideBar
 * both take the arrows from LayOutGlideBar, in reference pixels, and scale them alike. Each works
 * out the place of the figure itself, so a change to one needs the same in the other.
 */
#include "display/map/glide_overlays.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "display/map/map_frame.h"
#include "display/map/map_labels.h"
#include "display/unit_symbols.h"

namespace orvane {
namespace {

// The thermal band

constexpr double kSafeGlideMargin = 50;
constexpr int kFewSamples = 10;
constexpr double kLeastClimbScale = 0.5;
constexpr int kClimbScalePixels = 20;
constexpr Colour kBandEdge{64, 64, 255};
constexpr Colour kBandFill{128, 128, 255};
constexpr Colour kOwnHeightColour{0, 0, 48};

struct BandSample {
  double Height;
  double Climb;
};

// Samples come out in rising height, which the outline of the profile relies on. ThermalBand holds
// a sum, so 30 over 15 samples gives a climb of 2. Bands with 10 samples or fewer are skipped, so
// the result may be empty.
std::vector<BandSample> UsableSamples(const DerivedData& derived) {
  std::vector<BandSample> samples;
  for (int band = 0; band < DerivedData::kThermalBands; ++band) {
    const int count = derived.ThermalBandCount[band];
    if (count <= kFewSamples || !(derived.ThermalBand[band] > 0)) continue;
    samples.push_back(
        {band * derived.MaxThermalHeight / DerivedData::kThermalBands, derived.ThermalBand[band] / count});
  }
  return samples;
}

// The final-glide bar

constexpr int kMetresPerBarPixel = 8;
constexpr int kLongestBar = 60;
constexpr int kHalfBarWidth = 9;

struct BarColours {
  Colour Fill;
  Colour Edge;
};

constexpr BarColours kAboveGlide{{0, 255, 0}, {160, 255, 160}};
constexpr BarColours kFieldInReach{{255, 180, 0}, {255, 196, 0}};
constexpr BarColours kNothingInReach{{255, 0, 0}, {255, 160, 160}};

/// Shoulder, tip and shoulder from left to right, then the three points of the base from right to left. In reference
/// pixels from the middle of the map's left edge.
using Arrow = std::array<Point, 6>;

// Fractions are cut towards zero: 100 m gives 12 and -100 m gives -12, less than 8 m either way
// gives 0, and from 480 m on the bar stays at 60.
int BarLength(double altitude_difference) {
  return std::clamp(TruncateToInt(altitude_difference) / kMetresPerBarPixel, -kLongestBar, kLongestBar);
}

Arrow MakeArrow(int bar) {
  constexpr int kHalf = kHalfBarWidth;
  // A bar of 10 has its shoulders at -10 and its tip at -19, above the base; a bar of -10 has them
  // at 10 and 19. Zero points up.
  const int tip = bar < 0 ? kHalf : -kHalf;
  return {{{0, -bar}, {kHalf, tip - bar}, {2 * kHalf, -bar}, {2 * kHalf, 0}, {kHalf, 0}, {0, 0}}};
}

// Shapes the base like the other's head, so that the two fit together without a gap. The points
// run in opposite directions, which does no harm because both shoulders share one height.
void SetBaseOnHead(Arrow& arrow, const Arrow& other) {
  for (int i = 0; i < 3; ++i) arrow[3 + i].Y = other[i].Y;
}

struct GlideBar {
  int Length;
  int LengthAtZero;
  // Built from the lengths, which must therefore be declared first. Changing a length later does
  // not reshape the arrows.
  Arrow Solid = MakeArrow(Length);
  Arrow Hollow = MakeArrow(LengthAtZero);
};

/// Two arrows that point the same way are set one behind the other.
GlideBar LayOutGlideBar(const DerivedData& derived) {
  GlideBar bar{BarLength(derived.TaskAltitudeDifference), BarLength(derived.TaskAltitudeDifference0)};
  if (bar.Length < 0 && bar.LengthAtZero < 0 && bar.Length != bar.LengthAtZero) {
    // Raises the hollow head so that the solid arrow below it keeps a visible body. With lengths
    // -30 and -20 the lift is 10: the hollow shoulders move from 20 to 10, and the solid body runs
    // from 10 to 30.
    const int lift = std::max(3, bar.Length - 2 * bar.LengthAtZero);
    for (int i = 0; i < 3; ++i) bar.Hollow[i].Y -= lift;
    SetBaseOnHead(bar.Solid, bar.Hollow);
  } else if (bar.Length > 0 && bar.LengthAtZero > 0) {
    SetBaseOnHead(bar.Hollow, bar.Solid);
    // Equal lengths make DrawFinalGlideBar leave out the hollow arrow, which would be a mere
    // sliver here.
    if (std::abs(bar.LengthAtZero - bar.Length) < 4) bar.Length = bar.LengthAtZero;
  }
  return bar;
}

Point BarBase(const MapFrame& frame) { return {frame.Area().Left, frame.Area().Centre().Y}; }

std::string BarFigure(const MapFrame& frame) {
  return std::to_string(RoundToInt(frame.Units.AltitudeToUser(frame.Derived.TaskAltitudeDifference)));
}

/// Of the figure from the middle, in reference pixels: on the side that the arrows leave free.
int FigureOffset(const GlideBar& bar) {
  // Below a solid arrow that points up, else above the middle and clear of a hollow arrow that
  // points up: one of length 10 has its tip at -19, so the offset is -34.
  return bar.Length >= 0 ? 5 : (bar.LengthAtZero > 0 ? bar.Hollow[1].Y : 0) - 15;
}

void DrawArrow(Canvas& canvas, const MapFrame& frame, Point base, const Arrow& arrow, Colour edge, const Brush& brush) {
  std::vector<PointF> points;
  for (const Point point : arrow) points.push_back(base + point * frame.Scaled(1));
  // The pale edge alone would be lost on a white map.
  canvas.DrawPolygon(points, Pen{kBlack, frame.Scaled(1) + 2});
  canvas.DrawPolygon(points, Pen{edge, frame.Scaled(1)}, brush);
}

void DrawValueWithUnit(Canvas& canvas, const MapFrame& frame, Point left_middle, const std::string& text) {
  const Font& font = frame.Fonts.MapWindowBoldFont;
  const Bitmap unit = GetUnitSymbol(frame.Units.GetAltitudeUnit(), frame.Scaled(1));
  const int margin = frame.Scaled(1);
  const int height = std::max(font.Heights().CapitalHeight, unit.Height()) + 2 * margin;
  const Rect box = Rect::At(left_middle - Point{0, height / 2}, {font.Width(text) + unit.Width() + 3 * margin, height});
  canvas.Fill(box, kWhite);
  canvas.DrawText({box.Left + margin, box.Bottom - margin - font.Heights().AscentHeight}, text, font);
  canvas.DrawBitmap({box.Right - margin - unit.Width(), box.Bottom - margin - unit.Height()}, unit);
}

}  // namespace

void DrawThermalBand(Canvas& canvas, const MapFrame& frame, double mac_cready) {
  const DerivedData& derived = frame.Derived;
  if (frame.DisplayMode == FlightDisplay::FinalGlide && derived.TaskAltitudeDifference > kSafeGlideMargin) return;
  const std::vector<BandSample> samples = UsableSamples(derived);
  if (derived.MaxThermalHeight <= 1 || samples.size() < 2) return;

  const double own_height = derived.NavAltitude - frame.Settings.SafetyAltitudeBreakOff - derived.TerrainAltitude;
  // Stretched to take in the glider's own height, so that its arrow stays on the scale above the
  // highest thermal and below zero alike.
  const double top = std::max(own_height, derived.MaxThermalHeight), base = std::min(own_height, 0.0);
  // At least 0.5, so that place cannot divide by zero, and large enough to keep the best climb
  // within 30 reference pixels. With MacCready 1 and a best climb of 3 the scale is 2, which puts
  // them at 10 and 30.
  double climb_scale = std::max(mac_cready, kLeastClimbScale);
  for (const BandSample& sample : samples) climb_scale = std::max(climb_scale, sample.Climb * 2 / 3);

  const Rect& area = frame.Area();
  const int band_height = area.Height() / 2 - frame.Scaled(30);
  const auto place = [&](double climb, double height) {
    return Point{area.Left + RoundToInt(climb / climb_scale * frame.Scaled(kClimbScalePixels)),
                 area.Top + frame.Scaled(4) + RoundToInt((top - height) / (top - base) * band_height)};
  };

  std::vector<PointF> profile{place(0, samples.front().Height)};
  for (const BandSample& sample : samples) profile.push_back(place(sample.Climb, sample.Height));
  profile.push_back(place(0, samples.back().Height));
  canvas.DrawPolygon(profile, Pen{kBandEdge, frame.Scaled(2)}, Brush{kBandFill});

  const int barb = frame.Scaled(4);
  Point tip = place(mac_cready, own_height);
  // With a MacCready of 0 the barbs would otherwise lie off the map's left edge.
  tip.X = std::max(tip.X, area.Left + barb);
  const Pen pen{kOwnHeightColour, frame.Scaled(2)};
  canvas.DrawLine(place(0, own_height), tip, pen);
  canvas.DrawPolyline({tip + Point{-barb, -barb}, tip, tip + Point{-barb, barb}}, pen);
}

std::vector<Rect> FinalGlideBarAreas(const MapFrame& frame) {
  if (!frame.Task.Active) return {};
  const GlideBar bar = LayOutGlideBar(frame.Derived);
  const Point base = BarBase(frame);
  Rect arrows = Rect::At(base, {});
  for (const Arrow& arrow : {bar.Solid, bar.Hollow}) {
    for (const Point point : arrow) {
      const Point at = base + point * frame.Scaled(1);
      arrows = arrows.Union({at.X, at.Y, at.X + 1, at.Y + 1});
    }
  }

  const std::string figure = BarFigure(frame);
  const Font& font = frame.Fonts.MapWindowBoldFont;
  const int height = font.Heights().Height;
  Rect value;
  if (frame.Settings.AppIndFinalGlide == 1) {
    const Point left_middle = base + Point{frame.Scaled(2 * kHalfBarWidth + 2), 0};
    value = {left_middle.X, left_middle.Y - height, left_middle.X + font.Width(figure) + frame.Scaled(16),
             left_middle.Y + height};
  } else {
    const Point corner = base + Point{0, frame.Scaled(FigureOffset(bar))};
    value = {corner.X, corner.Y - frame.Scaled(2), corner.X + font.Width(figure + " ") + frame.Scaled(12),
             corner.Y + height + frame.Scaled(2)};
  }
  // The bar moves on between two backgrounds, so it is given a little room to grow.
  const int room = frame.Scaled(6);
  const auto widened = [&](Rect box) { return Rect{box.Left, box.Top - room, box.Right + room, box.Bottom + room}; };
  return {widened(arrows), widened(value)};
}

void DrawFinalGlideBar(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels, bool landable_reachable) {
  if (!frame.Task.Active) return;
  const GlideBar bar = LayOutGlideBar(frame.Derived);
  const Point base = BarBase(frame);
  const auto colours = [&](int length) {
    // A length of 0 counts as below. Each arrow goes by its own length, so a red solid arrow can
    // stand with a green hollow one.
    return length > 0 ? kAboveGlide : landable_reachable ? kFieldInReach : kNothingInReach;
  };

  DrawArrow(canvas, frame, base, bar.Solid, colours(bar.Length).Edge, Brush{colours(bar.Length).Fill});
  if (bar.LengthAtZero != bar.Length) {
    DrawArrow(canvas, frame, base, bar.Hollow, colours(bar.LengthAtZero).Edge, kNoBrush);
  }

  const std::string text = BarFigure(frame);
  if (frame.Settings.AppIndFinalGlide == 1) {
    return DrawValueWithUnit(canvas, frame, base + Point{frame.Scaled(2 * kHalfBarWidth + 2), 0}, text);
  }
  DrawTextInBox(canvas, frame, labels, text + " ", base + Point{0, frame.Scaled(FigureOffset(bar))}, kArrivalLabel,
                Overlap::Allow);
}

}  // namespace orvane
