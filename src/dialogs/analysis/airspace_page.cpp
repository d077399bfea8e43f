/*
 * Paints a vertical slice through the airspace ahead, along the present ground track. A grid of
 * positions and heights is sampled and scanned, each cell that holds an airspace is filled in the
 * colour of its class, and the aircraft is drawn last at the left edge. The chart's own axes stay
 * unused: cells and aircraft agree only because both are placed by the same altitude band.
 */
#include <algorithm>
#include <cmath>
#include "core/core.h"
#include "dialogs/analysis/chart.h"
#include "dialogs/analysis/pages.h"
#include "dialogs/dialog_context.h"
#include "display/map/airspace_style.h"
#include "geodata/geodata.h"
#include "glide/airspace/airspace_query.h"
#include "glide/glide.h"

namespace orvane {
namespace {

constexpr int kCells = AirspaceSection::kSize;
constexpr double kRangeAhead = 50'000;
constexpr double kRangeBelow = 3300;
constexpr double kRangeAbove = 2000;
constexpr double kLowestTop = 4000;

// Samples are taken at the near, lower edge of each cell: the first is the aircraft's own
// position, and the last lies one cell short of the full range and of the top of the band. Unknown
// terrain counts as height 0.
AirspaceSection SectionAhead(const SensorData& sensor, const Terrain& terrain, AltitudeBand band) {
  AirspaceSection section;
  for (int cell = 0; cell < kCells; ++cell) {
    const double share = static_cast<double>(cell) / kCells;
    section.Positions[cell] = ProjectPositionOnSphere(sensor.FixPosition, sensor.GroundTrack, share * kRangeAhead);
    section.TerrainAltitudes[cell] = terrain.LookupTerrainHeight(section.Positions[cell]).value_or(0);
    section.Heights[cell] = band.Base + share * (band.Top - band.Base);
  }
  return section;
}

/// Neighbours share their edges, so that an airspace shows no seams.
Rect CellArea(Rect area, int column, int row) {
  // Adding half of kCells rounds to the nearest pixel, and the last edge still lands exactly on
  // the far side of the area.
  const auto x = [&](int edge) { return area.Left + (area.Width() * edge + kCells / 2) / kCells; };
  const auto y = [&](int edge) { return area.Bottom - (area.Height() * edge + kCells / 2) / kCells; };
  return {x(column), y(row + 1), x(column + 1), y(row)};
}

/// From the side: a fuselage and its fin.
void DrawAircraft(Chart& chart, double share_of_height) {
  // The tail stands on the left edge and the nose points right, the way the slice runs.
  const Rect area = chart.Area();
  const double length = area.Width() / kCells;
  const PointF tail(area.Left, std::trunc(area.Bottom - area.Height() * share_of_height) - 1);
  chart.GetCanvas().DrawPolygon(
      {tail + PointF(length, 0), tail, tail + PointF(0, -length / 2), tail + PointF(length / 2, 0)}, Pen{kWhite},
      Brush{kWhite});
}

}  // namespace

void RenderAirspaceSection(Chart& chart, const DialogContext& context) {
  const SensorData sensor = context.Core.Flight.CopySensor();
  const double altitude = sensor.GpsAltitude;
  // At an altitude of 1000 the band is 0 to 4000, at 5000 it is 1700 to 7000. The top is above the
  // base in both cases, so the divisions by the band's height hold.
  const AltitudeBand band{std::max(altitude - kRangeBelow, 0.0), std::max(altitude + kRangeAbove, kLowestTop)};
  const AirspaceSection::Cells cells =
      ScanAirspaceAlongLine(*context.Glide.Airspaces.Snapshot(), SectionAhead(sensor, context.Geodata.Terrain, band));

  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const std::optional<AirspaceClass> kind = cells[row][column];
      if (!kind) continue;
      const Brush brush = AirspaceBrush(context.Core.Settings.AirspaceClasses[static_cast<int>(*kind)]);
      chart.GetCanvas().DrawRectangle(CellArea(chart.Area(), column, row), kNoPen, brush);
    }
  }
  DrawAircraft(chart, (altitude - band.Base) / (band.Top - band.Base));
}

}  // namespace orvane
