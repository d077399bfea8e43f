/*
 * Answers which airspace matters at a place by passing over the whole list in order.
 * AirspaceFilter joins the pilot's settings to the aircraft's altitude and the terrain below it,
 * and the searches for the nearest airspace and for the one at a point ask it before they measure
 * any geometry. The vertical section uses no filter and takes terrain from its own columns.
 */
#include "glide/airspace/airspace_query.h"

#include "core/derived_data.h"
#include "core/sensor_data.h"
#include "core/settings.h"

namespace orvane {
namespace {

constexpr double kSearchRadius = 100'000;

template <typename Shape>
const Airspace* FindShapeAt(const AirspaceList& airspaces, const AirspaceFilter& filter, GeoPoint position,
                            bool drawn_only) {
  for (const Airspace& airspace : airspaces) {
    if (!std::holds_alternative<Shape>(airspace.Shape) || !filter.IsWarnedOf(airspace)) continue;
    const bool visible = drawn_only ? filter.IsDrawn(airspace) : filter.IsAirspaceAltitudeVisible(airspace);
    if (visible && airspace.Contains(position)) return &airspace;
  }
  return nullptr;
}

}  // namespace

// A barometric altitude of 0 still counts; only a missing one gives way to the GPS.
double AirspaceAltitude(const SensorData& sensor) { return sensor.BarometricAltitude.value_or(sensor.GpsAltitude); }

// The altitudes are copied but the settings are held by reference, so they must outlive the
// filter.
AirspaceFilter::AirspaceFilter(const Settings& settings, const SensorData& sensor, const DerivedData& derived)
    : settings_(settings), altitude_(AirspaceAltitude(sensor)), terrain_altitude_(derived.TerrainAltitude) {}

bool AirspaceFilter::IsAirspaceAltitudeVisible(const Airspace& airspace) const {
  const AltitudeBand band = BandOf(airspace);
  const double margin = settings_.AltMargin;
  switch (settings_.AltitudeMode.Get()) {
    case AirspaceAltitudeMode::AllOn:
      break;
    case AirspaceAltitudeMode::Clip:
      // Looks at neither the aircraft's altitude nor the margin; a base exactly at the clip
      // altitude is hidden.
      return band.Base < settings_.ClipAlt;
    case AirspaceAltitudeMode::Auto:
      // With a margin of 100, a band from 1000 to 2000 shows while the altitude is above 900 and
      // below 2100.
      return band.Base - margin < altitude_ && altitude_ < band.Top + margin;
    case AirspaceAltitudeMode::AllBelow:
      return band.Base - margin < altitude_;
    case AirspaceAltitudeMode::Inside:
      return band.Contains(altitude_);
    case AirspaceAltitudeMode::AllOff:
      return false;
  }
  return true;
}

bool AirspaceFilter::IsDrawn(const Airspace& airspace) const {
  return settings_.AirspaceClasses[airspace.ClassIndex()].IsDisplayed() && IsAirspaceAltitudeVisible(airspace);
}

bool AirspaceFilter::IsWarnedOf(const Airspace& airspace) const {
  return settings_.AirspaceClasses[airspace.ClassIndex()].IsWarned();
}

std::optional<NearestAirspace> FindNearestAirspace(const AirspaceList& airspaces, const AirspaceFilter& filter,
                                                   GeoPoint position, std::optional<double> altitude) {
  // Circles and areas are searched separately, so a circle that contains the position does not end
  // the search among areas.
  std::optional<NearestAirspace> circle;
  std::optional<NearestAirspace> area;
  for (const Airspace& airspace : airspaces) {
    std::optional<NearestAirspace>& nearest = airspace.Circle() ? circle : area;
    // Of those that contain the position the first stays, having the highest priority.
    if ((nearest && nearest->Distance < 0) || !filter.IsWarnedOf(airspace)) continue;
    if (altitude ? !filter.BandOf(airspace).Contains(*altitude) : !filter.IsAirspaceAltitudeVisible(airspace)) continue;

    const DistanceBearing range = RangeToAirspaceBorder(position, airspace);
    // Strict, so at equal distances the earlier airspace stays, and one exactly at the search
    // radius is left out.
    if (range.Distance < (nearest ? nearest->Distance : kSearchRadius)) {
      nearest = NearestAirspace{&airspace, range.Distance, range.Bearing};
    }
  }
  // Distances inside are negative, so containing beats being near: a circle at -200 wins over an
  // area at 3000, but loses to an area at -500. A tie goes to the area.
  return circle && (!area || circle->Distance < area->Distance) ? circle : area;
}

const Airspace* FindAirspaceCircleAt(const AirspaceList& airspaces, const AirspaceFilter& filter, GeoPoint position,
                                     bool drawn_only) {
  return FindShapeAt<AirspaceCircle>(airspaces, filter, position, drawn_only);
}

const Airspace* FindAirspaceAreaAt(const AirspaceList& airspaces, const AirspaceFilter& filter, GeoPoint position,
                                   bool drawn_only) {
  return FindShapeAt<AirspaceArea>(airspaces, filter, position, drawn_only);
}

AirspaceSection::Cells ScanAirspaceAlongLine(const AirspaceList& airspaces, const AirspaceSection& section) {
  AirspaceSection::Cells cells;
  for (const Airspace& airspace : airspaces) {
    for (int column = 0; column < AirspaceSection::kSize; ++column) {
      if (!airspace.Contains(section.Positions[column])) continue;
      // Worked out for each column, because limits above ground rise and fall with the terrain
      // along the line.
      const AltitudeBand band = airspace.BandOver(section.TerrainAltitudes[column]);
      for (int row = 0; row < AirspaceSection::kSize; ++row) {
        if (band.Contains(section.Heights[row])) cells[row][column] = airspace.Class;
      }
    }
  }
  return cells;
}

}  // namespace orvane
