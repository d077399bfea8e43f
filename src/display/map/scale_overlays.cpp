/*
 * Draws the scale strip with its mode line, the scale bar and the compass, and tells which corners
 * of the map they take. The area functions and the drawing functions share LayOutMapScale and
 * CompassOf, so that the room kept clear matches what is drawn. Both sides must be given the same
 * frame and weather label.
 */
#include "display/map/scale_overlays.h"

#include <algorithm>
#include <cmath>

#include "display/map/map_frame.h"
#include "display/unit_symbols.h"

namespace orvane {
namespace {

constexpr Colour kPendingColour{255, 0, 0};

/// In the pilot's unit.
double DistancePerPixel(const MapFrame& frame, double map_scale) {
  // With a scale of 5 and 30 reference pixels covering 60 screen pixels, one pixel is 5 / 60 of a
  // unit.
  return map_scale / frame.Scaled(MapZoom::kScalePixels);
}

}  // namespace

std::string MapModeLine(const MapFrame& frame, std::string_view weather_label) {
  std::string line;
  if (frame.Settings.AutoZoom) line += "AUTO ";
  // Target pan goes before plain pan when both are set. Each word brings its own trailing space,
  // so the line is empty when no mode is on and the label is empty.
  if (frame.TargetPan || frame.PanMode) line += frame.TargetPan ? "TARGET " : "PAN ";
  if (frame.State.AuxiliaryInfoBoxes) line += "AUX ";
  if (frame.State.IsReplayRunning) line += "REPLAY ";
  return line.append(weather_label);
}

namespace {

/// The strip along the bottom of the map that holds the scale, and the mode line above it.
struct MapScaleLayout {
  std::string Text;
  Unit TextUnit;
  int Top;
  int Height;
  int SymbolsTop;
  int TextLeft;
  int TextRight;
  Point ModeLine;
};

MapScaleLayout LayOutMapScale(const MapFrame& frame) {
  const Rect& area = frame.Area();
  // A pending scale goes before the one the map is drawn with, so the figure changes before the
  // map does.
  const double across = area.Width() * DistancePerPixel(frame, frame.PendingScale.value_or(frame.MapScale));
  auto [text, unit] = frame.Units.FormatMapScale(across / frame.Units.DistanceFactor());

  const Font& font = frame.Fonts.MapWindowBoldFont;
  const int symbol_height = frame.Icons.ScaleLeftEnd.Height();
  const int height = std::max(font.Heights().CapitalHeight + frame.Scaled(2), symbol_height + 2);
  const int top = area.Bottom - height;
  const int text_left = area.Left + frame.Scaled(7);
  const int text_right = text_left + font.Width(text);
  const Point mode_line{area.Left + frame.Scaled(1),
                        top - frame.Scaled(2) - frame.Fonts.TitleWindowFont.Heights().AscentHeight};
  // The symbols are centred in the strip: with a bottom of 400, a height of 20 and symbols 14
  // high, they start at 400 - 17 = 383, three pixels below the top. The text is moved out here, so
  // its width has to be measured before.
  return {std::move(text), unit,       top,      height, area.Bottom - (height + symbol_height) / 2,
          text_left,       text_right, mode_line};
}

}  // namespace

Rect MapScaleArea(const MapFrame& frame, std::string_view weather_label) {
  const MapScaleLayout scale = LayOutMapScale(frame);
  const Rect& area = frame.Area();
  // The same rectangle that DrawMapScale fills with white; change both together. The 15 beyond the
  // text hold the unit symbol and the right end piece.
  Rect taken{area.Left, scale.Top, scale.TextRight + frame.Scaled(15), area.Bottom};
  // The mode line's room is counted even while a scale is pending, when DrawMapScale leaves the
  // line out.
  if (const std::string line = MapModeLine(frame, weather_label); !line.empty()) {
    taken = taken.Union(Rect::At(scale.ModeLine, frame.Fonts.TitleWindowFont.Measure(line)));
  }
  return taken;
}

void DrawMapScale(Canvas& canvas, const MapFrame& frame, std::string_view weather_label) {
  const Rect& area = frame.Area();
  const MapScaleLayout scale = LayOutMapScale(frame);
  const Font& font = frame.Fonts.MapWindowBoldFont;
  const FontHeightInfo& heights = font.Heights();

  canvas.Fill({area.Left, scale.Top, scale.TextRight + frame.Scaled(15), area.Bottom}, kWhite);
  // Centres the capitals, not the whole font height: with a top of 380, a height of 20 and
  // capitals of 12, the baseline is 380 + 16 - 1 = 395.
  const int baseline = scale.Top + (scale.Height + heights.CapitalHeight) / 2 - 1;
  canvas.DrawText({scale.TextLeft, baseline - heights.AscentHeight}, scale.Text, font,
                  frame.PendingScale ? kPendingColour : kBlack);
  canvas.DrawBitmap({area.Left, scale.SymbolsTop}, frame.Icons.ScaleLeftEnd);
  canvas.DrawBitmap({scale.TextRight + frame.Scaled(7), scale.SymbolsTop}, frame.Icons.ScaleRightEnd);
  // While the scale is pending, the red figure stands without its unit symbol and without the mode
  // line.
  if (frame.PendingScale) return;
  canvas.DrawBitmap({scale.TextRight + frame.Scaled(1), scale.SymbolsTop},
                    GetUnitSymbol(scale.TextUnit, frame.Scaled(1)));

  canvas.DrawOutlinedText(scale.ModeLine, MapModeLine(frame, weather_label), frame.Fonts.TitleWindowFont, kBlack,
                          kWhite);
}

void DrawScaleBar(Canvas& canvas, const MapFrame& frame) {
  const Rect& area = frame.Area();
  const double per_pixel = DistancePerPixel(frame, frame.MapScale);
  const double half_height = area.Height() * per_pixel / 2;
  // The largest of these steps that is shorter than half the map's height, or 0.1 if none is. On
  // 480 pixels at 0.1 a pixel, half the height is 24, so the step is 10, or 100 pixels.
  const double distance = half_height > 100 ? 100 : half_height > 10 ? 10 : half_height > 1 ? 1 : 0.1;
  // At least one pixel, as a period of zero would keep the loop below from ending.
  const int step = std::max(RoundToInt(distance / per_pixel), 1);

  // White begins at the aircraft, which in pan mode may be far off the screen.
  const int period = 2 * step;
  // The remainder is taken before the conversion to int, so a far-off aircraft cannot overflow it.
  // It lies between minus and plus one period, so the first block starts above the map's top edge.
  // With a top of 0, a step of 100 and the aircraft at 250, it is -200 + 50 = -150, and white
  // blocks start at -150, 50 and 250.
  const int first_white = area.Top - period + TruncateToInt(std::fmod(frame.Aircraft().Y - area.Top, period));
  const int left = area.Right - frame.Scaled(1);
  canvas.Fill({left, area.Top, area.Right, area.Bottom}, kBlack);
  for (int y = first_white; y < area.Bottom; y += period) canvas.Fill({left, y, area.Right, y + step}, kWhite);
}

namespace {

struct CompassShape {
  PointF Centre;
  int Reach;  ///< Of the needle from the centre, in reference pixels.
};

CompassShape CompassOf(const MapFrame& frame) {
  const PointF corner(frame.RightEdgeBesideGauge(), frame.Area().Top);
  const bool small = frame.Settings.AppCompassAppearance == 1;
  // The reach has to cover the needle at any angle. The tips in DrawCompass are 11 and 18 from the
  // centre, and one more is left for the outline.
  return {corner + (small ? PointF(-11, 10) : PointF(-19, 19)) * frame.Scaled(1), small ? 12 : 19};
}

}  // namespace

Rect CompassArea(const MapFrame& frame) {
  const CompassShape compass = CompassOf(frame);
  const int reach = frame.Scaled(compass.Reach);
  const Point centre = NearestPixel(compass.Centre);
  return {centre.X - reach, centre.Y - reach, centre.X + reach + 1, centre.Y + reach + 1};
}

void DrawCompass(Canvas& canvas, const MapFrame& frame) {
  const PointF centre = CompassOf(frame).Centre;
  const double north = frame.ToScreenAngle(0);
  const bool small = frame.Settings.AppCompassAppearance == 1;
  const auto needle = small ? frame.RotateAndPlacePolygon({{0, -11}, {-5, 9}, {0, 3}, {5, 9}}, centre, north)
                            : frame.RotateAndPlacePolygon({{0, -18}, {-6, 10}, {0, 0}, {6, 10}}, centre, north);
  // The small needle gets a wider white rim, which must be drawn first so that the black outline
  // lies on top of it.
  if (small) canvas.DrawPolygon(needle, Pen{kWhite, frame.Scaled(3)});
  canvas.DrawPolygon(needle, Pen{kBlack, frame.Scaled(1)}, Brush{kWhite});
}

}  // namespace orvane
