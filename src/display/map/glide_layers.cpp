/*
 * Marks thermals on the map and draws how far the glider reaches over the terrain, from results
 * that the frame's derived data already holds. Which thermals appear depends on whether the glider
 * circles. The reach outline and the terrain warning are decided apart, so one can show without
 * the other.
 */
#include "display/map/glide_layers.h"

#include "display/map/map_frame.h"
#include "glide/task/reach_worker.h"

namespace orvane {
namespace {

constexpr double kLargestThermalScale = 4;
constexpr Colour kFootprintColour{48, 48, 48};

/// Where the air that left the ground at the source has got to, at the aircraft's altitude.
std::optional<GeoPoint> ThermalAtOwnHeight(const ThermalSource& source, const DerivedData& derived) {
  // Height over lift rate is the time that the air has climbed, while the wind carried it along.
  // The distance is negative because the bearing is where the wind comes from: 600 m at a lift of
  // 2 takes 300 s, which in a wind of 5 puts the mark 1500 m downwind.
  const double height = derived.NavAltitude - source.GroundAltitude;
  if (source.LiftRate <= 0 || height < 0) return std::nullopt;
  return ProjectPositionOnSphere(source.Position, derived.WindBearing, -derived.WindSpeed * height / source.LiftRate);
}

}  // namespace

void DrawThermalMarks(Canvas& canvas, const MapFrame& frame) {
  if (frame.Settings.ThermalLocator == LiftCentre::Off) return;
  const DerivedData& derived = frame.Derived;
  const auto mark = [&](GeoPoint at) { frame.DrawMaskedIcon(canvas, frame.ToScreen(at), frame.Icons.Thermal); };

  // Circling without a positive estimate gives no mark at all; the earlier sources are not a
  // fallback.
  if (frame.IsCircling()) {
    if (derived.ThermalEstimateW > 0) mark(derived.ThermalEstimatePosition);
  } else if (frame.MapScale <= kLargestThermalScale) {
    for (const std::optional<ThermalSource>& source : derived.ThermalSources) {
      if (const auto position = source ? ThermalAtOwnHeight(*source, derived) : std::nullopt) mark(*position);
    }
  }
}

void DrawTerrainFootprint(Canvas& canvas, const MapFrame& frame) {
  const DerivedData& derived = frame.Derived;
  if (!frame.Settings.FinalGlideTerrain || !derived.TerrainValid) return;

  // No outline rather than one that may reach further than the glider does.
  if (ReachStillHolds(derived, frame.Sensor.FixPosition)) {
    std::vector<PointF> outline;
    outline.reserve(derived.ReachOutline.size());
    for (const ReachPoint& limit : derived.ReachOutline) outline.push_back(frame.ToScreen(limit.Position));
    canvas.DrawPolyline(outline, Pen{kWhite, frame.Scaled(1)});
    canvas.DrawPolyline(outline, Pen{kFootprintColour, frame.Scaled(1), Stroke::Dashed});
  }

  if (derived.Flying && frame.Task.Active && derived.TerrainWarningPosition) {
    frame.DrawMaskedIcon(canvas, frame.ToScreen(*derived.TerrainWarningPosition), frame.Icons.TerrainWarning);
  }
}

}  // namespace orvane
