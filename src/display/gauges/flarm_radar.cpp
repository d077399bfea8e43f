#include "display/gauges/flarm_radar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/sensor_data.h"
#include "display/fitted_text.h"
#include "display/panel_colours.h"
#include "platform/canvas.h"
#include "util/geometry.h"

namespace orvane {
namespace {

constexpr double kRange = 2000;
constexpr double kInnerRings[] = {500, 1000};
/// At this angle above or below, a target's square has become a triangle.
constexpr double kSteepestElevation = 45;
/// In reference pixels. It keeps a target on the rim whole.
constexpr int kRimMargin = 5;

constexpr Colour kSurround = Colour::FromRgb(0xD9DEE4);
constexpr Colour kRingColour = Colour::FromRgb(0xA4ACB6);
constexpr Colour kAlarmColours[] = {{0, 255, 0}, {255, 255, 0}, {255, 0, 0}};

Colour AlarmColour(int level) { return kAlarmColours[std::clamp<int>(level, 0, std::size(kAlarmColours) - 1)]; }

}  // namespace

FlarmRadar::FlarmRadar(Size size, int layout_scale, const Font& font)
    : scale_(layout_scale),
      font_(font),
      radius_(std::min(size.Width, size.Height) / 2 - kRimMargin * layout_scale),
      face_(size, kSurround) {
  DrawFLARMGaugeBackground();
}

int FlarmRadar::ScaleRadarDistance(double metres) const {
  const double nearness = std::max(1 - metres / kRange, 0.0);
  return RoundToInt((1 - nearness * nearness) * radius_);
}

Point FlarmRadar::PlaceAt(double bearing, int radius) const {
  const double angle = ToRadians(bearing);
  return Centre() + Point{RoundToInt(radius * std::sin(angle)), RoundToInt(-radius * std::cos(angle))};
}

void FlarmRadar::DrawFLARMGaugeBackground() {
  Canvas canvas(face_);
  const Point centre = Centre();
  const Pen outline{kPanelBorderColour, scale_};
  canvas.DrawRectangle(face_.Area(), outline);
  canvas.DrawCircle(centre, radius_, outline, Brush{kWhite});
  for (const double ring : kInnerRings) canvas.DrawCircle(centre, ScaleRadarDistance(ring), Pen{kRingColour});

  // Pilots call traffic by the clock.
  constexpr int kDegreesPerHour = 30;
  for (int bearing = 0; bearing < 360; bearing += kDegreesPerHour) {
    if (bearing % 90 == 0) canvas.DrawLine(PlaceAt(bearing, 9 * scale_), PlaceAt(bearing, radius_), Pen{kRingColour});
    canvas.DrawLine(PlaceAt(bearing, radius_ - 2 * scale_), PlaceAt(bearing, radius_), outline);
  }

  const auto stroke = [&](Point from, Point to) {
    canvas.DrawLine(centre + from * scale_, centre + to * scale_, Pen{kBlack, 2 * scale_ - 1});
  };
  stroke({0, -3}, {0, 4});
  stroke({-6, -1}, {6, -1});
  stroke({-2, 4}, {2, 4});

  const int margin = 2 * scale_ + 1;
  const FittedText range{"2 km", font_};
  range.Draw(canvas, face_.Width() - margin - range.Width(), face_.Height() - margin, kPanelBorderColour);
}

void FlarmRadar::DrawFLARMGaugeTraffic(Canvas& canvas, const SensorData& sensor, Symbols symbols,
                                       double altitude_factor) const {
  // Threats last, so that nothing covers them.
  std::vector<const FlarmTarget*> targets;
  for (const FlarmTarget& target : sensor.Traffic) {
    if (target.IsUsed()) targets.push_back(&target);
  }
  std::stable_sort(targets.begin(), targets.end(), [](auto* a, auto* b) { return a->AlarmState < b->AlarmState; });

  for (const FlarmTarget* target : targets) {
    const double distance = std::hypot(target->NorthOffset, target->EastOffset);
    const double bearing = ToDegrees(std::atan2(target->EastOffset, target->NorthOffset)) - sensor.GroundTrack;
    const Point place = PlaceAt(bearing, ScaleRadarDistance(distance));
    const Colour fill = AlarmColour(target->AlarmState);

    if (target->AlarmState > 0 && distance > 0) canvas.DrawLine(place, PlaceAt(bearing, radius_), Pen{kBlack, scale_});
    if (symbols == Symbols::Track) {
      DrawHeightLabel(canvas, place, RoundToInt(target->HeightOffset * altitude_factor / 100));
      DrawTrackArrow(canvas, place, target->TargetTrack - sensor.GroundTrack, fill);
    } else {
      DrawHeightSquare(canvas, place, ToDegrees(std::atan2(target->HeightOffset, distance)), fill);
    }
  }
}

void FlarmRadar::DrawHeightSquare(Canvas& canvas, Point place, double elevation, Colour fill) const {
  const int half = 3 * scale_;
  const int narrow = RoundToInt((1 - std::min(std::abs(elevation) / kSteepestElevation, 1.0)) * half);
  const int top = elevation >= 0 ? narrow : half, bottom = elevation >= 0 ? half : narrow;
  canvas.DrawPolygon({place + Point{-top, -half}, place + Point{top, -half}, place + Point{bottom, half},
                      place + Point{-bottom, half}},
                     Pen{kBlack}, Brush{fill});
}

void FlarmRadar::DrawTrackArrow(Canvas& canvas, Point place, double track, Colour fill) const {
  std::array<PointF, 4> arrow{{{-3, 4}, {0, -5}, {3, 4}, {0, 1}}};
  for (PointF& corner : arrow) corner = RotatePoint(corner * scale_, track) + place;
  canvas.DrawPolygon(arrow, Pen{kBlack}, Brush{fill});
}

void FlarmRadar::DrawHeightLabel(Canvas& canvas, Point place, int hundreds) const {
  constexpr int kMostShown = 999;
  if (hundreds == 0) return;
  const FittedText number{std::to_string(std::abs(std::clamp(hundreds, -kMostShown, kMostShown))), font_};
  const int arrow_width = 4 * scale_, clearance = 6 * scale_;
  const int width = arrow_width + scale_ + number.Width(), height = font_.Heights().CapitalHeight;

  // Under the target where there is no room above it.
  const int top = place.Y - clearance - height > scale_ ? place.Y - clearance - height : place.Y + clearance;
  const int left = std::max(std::min(place.X - width / 2, face_.Width() - width - 2 * scale_), 2 * scale_);
  canvas.Fill(Rect::At({left, top}, {width, height}).Grown(1), kWhite);
  number.Draw(canvas, left + width - number.Width(), top + height, kBlack);

  const double middle = top + (height - 1) / 2.0, rise = (hundreds > 0 ? 2 : -2) * scale_, side = left - 0.5;
  canvas.DrawPolygon(
      {{side, middle + rise}, {side + arrow_width / 2.0, middle - rise}, {side + arrow_width, middle + rise}}, kNoPen,
      Brush{kBlack});
}

}  // namespace orvane
