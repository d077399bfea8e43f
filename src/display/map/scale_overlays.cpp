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
  return map_scale / frame.Scaled(MapZoom::kScalePixels);
}

}  // namespace

std::string MapModeLine(const MapFrame& frame, std::string_view weather_label) {
  std::string line;
  if (frame.Settings.AutoZoom) line += "AUTO ";
  if (frame.TargetPan || frame.PanMode) line += frame.TargetPan ? "TARGET " : "PAN ";
  if (frame.State.AuxiliaryInfoBoxes) line += "AUX ";
  if (frame.State.IsReplayRunning) line += "REPLAY ";
  return line.append(weather_label);
}

void DrawMapScale(Canvas& canvas, const MapFrame& frame, std::string_view weather_label) {
  const Rect& area = frame.Area();
  const double across = area.Width() * DistancePerPixel(frame, frame.PendingScale.value_or(frame.MapScale));
  const auto [text, unit] = frame.Units.FormatMapScale(across / frame.Units.DistanceFactor());

  const Font& font = frame.Fonts.MapWindowBoldFont;
  const Bitmap& left_end = frame.Icons.ScaleLeftEnd;
  const FontHeightInfo& heights = font.Heights();
  const int height = std::max(heights.CapitalHeight + frame.Scaled(2), left_end.Height() + 2);
  const int top = area.Bottom - height, symbols_top = area.Bottom - (height + left_end.Height()) / 2;
  const int text_left = area.Left + frame.Scaled(7), text_right = text_left + font.Width(text);

  canvas.Fill({area.Left, top, text_right + frame.Scaled(15), area.Bottom}, kWhite);
  const int baseline = top + (height + heights.CapitalHeight) / 2 - 1;
  canvas.DrawText({text_left, baseline - heights.AscentHeight}, text, font,
                  frame.PendingScale ? kPendingColour : kBlack);
  canvas.DrawBitmap({area.Left, symbols_top}, left_end);
  canvas.DrawBitmap({text_right + frame.Scaled(7), symbols_top}, frame.Icons.ScaleRightEnd);
  if (frame.PendingScale) return;
  canvas.DrawBitmap({text_right + frame.Scaled(1), symbols_top}, GetUnitSymbol(unit, frame.Scaled(1)));

  const Font& title = frame.Fonts.TitleWindowFont;
  canvas.DrawOutlinedText({area.Left + frame.Scaled(1), top - frame.Scaled(2) - title.Heights().AscentHeight},
                          MapModeLine(frame, weather_label), title, kBlack, kWhite);
}

void DrawScaleBar(Canvas& canvas, const MapFrame& frame) {
  const Rect& area = frame.Area();
  const double per_pixel = DistancePerPixel(frame, frame.MapScale);
  const double half_height = area.Height() * per_pixel / 2;
  const double distance = half_height > 100 ? 100 : half_height > 10 ? 10 : half_height > 1 ? 1 : 0.1;
  const int step = std::max(RoundToInt(distance / per_pixel), 1);

  // White begins at the aircraft, which in pan mode may be far off the screen.
  const int period = 2 * step;
  const int first_white = area.Top - period + TruncateToInt(std::fmod(frame.Aircraft().Y - area.Top, period));
  const int left = area.Right - frame.Scaled(1);
  canvas.Fill({left, area.Top, area.Right, area.Bottom}, kBlack);
  for (int y = first_white; y < area.Bottom; y += period) canvas.Fill({left, y, area.Right, y + step}, kWhite);
}

void DrawCompass(Canvas& canvas, const MapFrame& frame) {
  const PointF corner(frame.RightEdgeBesideGauge(), frame.Area().Top);
  const double north = frame.ToScreenAngle(0);
  const bool small = frame.Settings.AppCompassAppearance == 1;
  const PointF centre = corner + (small ? PointF(-11, 10) : PointF(-19, 19)) * frame.Scaled(1);
  const auto needle = small ? frame.RotateAndPlacePolygon({{0, -11}, {-5, 9}, {0, 3}, {5, 9}}, centre, north)
                            : frame.RotateAndPlacePolygon({{0, -18}, {-6, 10}, {0, 0}, {6, 10}}, centre, north);
  if (small) canvas.DrawPolygon(needle, Pen{kWhite, frame.Scaled(3)});
  canvas.DrawPolygon(needle, Pen{kBlack, frame.Scaled(1)}, Brush{kWhite});
}

}  // namespace orvane
