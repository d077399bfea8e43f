#include "display/map/status_overlays.h"

#include <utility>

#include "core/translation.h"
#include "display/map/map_frame.h"
#include "display/map/map_labels.h"

namespace orvane {
namespace {

const Bitmap& ModeIcon(const MapFrame& frame) {
  if (frame.Task.Aborted) return frame.Icons.Abort;
  if (frame.IsCircling()) return frame.Icons.Climb;
  return frame.DisplayMode == FlightDisplay::FinalGlide ? frame.Icons.FinalGlide : frame.Icons.Cruise;
}

}  // namespace

/// Whether the lamp is to be drawn. It stays for one more fix after the logger has stopped.
bool FlightModeIndicators::AdvanceLamp(double fix_time, bool logging) {
  if (fix_time <= std::exchange(last_fix_time_, fix_time)) return true;
  lit_ = !lit_;
  return std::exchange(was_logging_, logging) || logging;
}

Rect FlightModeIndicatorArea(const MapFrame& frame) {
  const Point corner{frame.Area().Right, frame.Area().Bottom};
  return {corner.X - frame.Scaled(33), corner.Y - frame.Scaled(21), corner.X, corner.Y};
}

void FlightModeIndicators::DrawFlightModeIndicators(Canvas& canvas, const MapFrame& frame) {
  const Point corner{frame.Area().Right, frame.Area().Bottom};
  const bool logging = frame.State.LoggerActive;
  const bool lamp = AdvanceLamp(frame.Sensor.FixTime, logging);
  if (lamp) {
    // A flight that is not being logged must not look like one that is, for as long as it lasts.
    const Bitmap& icon = !logging                        ? frame.Icons.LoggerOff
                         : frame.State.LoggerCannotWrite ? frame.Icons.LoggerFailed
                         : lit_                          ? frame.Icons.LoggerOn
                                                         : frame.Icons.LoggerOff;
    canvas.DrawBitmap(corner - Point{8, 7} * frame.Scaled(1), icon);
  }
  canvas.DrawBitmap(corner - Point{lamp ? 33 : 26, 21} * frame.Scaled(1), ModeIcon(frame));
}

void DrawGpsStatus(Canvas& canvas, const MapFrame& frame, LabelPlacer& labels) {
  const bool connected = frame.State.GpsConnected;
  if (connected && !frame.Sensor.NoFix && frame.Sensor.SatelliteCount != 0) return;
  // Clear of the scale and its mode line.
  const Point corner{frame.Area().Left, frame.Area().Bottom};
  canvas.DrawBitmap(corner + Point{2, -42} * frame.Scaled(1),
                    connected ? frame.Icons.GpsWaiting : frame.Icons.GpsNotConnected);
  DrawTextInBox(canvas, frame, labels,
                frame.Translation.TranslateText(connected ? "GPS waiting for fix" : "GPS not connected"),
                corner + Point{24, -39} * frame.Scaled(1), {LabelBox::White}, Overlap::Allow);
}

}  // namespace orvane
