#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/zip_writer.h"
#include "geodata/topology/layer_description.h"
#include "maps/raster_files.h"
#include "maps/shape_files.h"

namespace orvane {

struct MapLayer {
  LayerDescription Description;
  ShapeKind Kind = ShapeKind::None;
  std::vector<ShapeData> Shapes;
};

struct MapWaypoint {
  std::string Name;
  GeoPoint Position;
  double Altitude = 0;
  std::string Flags = "T";  ///< As in a waypoint file: A airport, T turnpoint, L landable, H home, and so on.
  std::string Comment;
  std::string Details;  ///< The airport's section of the airfield file, if it has one.
};

/// Degrees, minutes and the hemisphere's letter, as waypoint and airspace files have them.
std::string FormatAngle(double degrees, char positive, char negative);
std::string EncodeWaypointFile(const std::vector<MapWaypoint>& waypoints);
std::string EncodeAirfieldFile(const std::vector<MapWaypoint>& waypoints);

struct MapContent {
  std::optional<RasterData> Terrain;
  std::vector<MapLayer> Layers;
  std::vector<MapWaypoint> Waypoints;
};

/// Invented country around `centre`, `degrees` across: mountains, a lake, a river, a road, towns and spot heights,
/// a home airfield in the middle, a second airfield, a landing field and two turnpoints.
MapContent InventMap(GeoPoint centre, double degrees = 1, int cells_across = 512);

/// The bytes of a map archive (.ovm). The terrain is always stored, as only a stored one can be read tile by tile, and
/// its overview goes beside it, so that the program need not decode it all to open it.
std::string EncodeMapArchive(const MapContent& map, ZipWriter::Method method = ZipWriter::Method::Deflated);

/// The sample of a parameter, such as "wstar", for a half-hour slot and a position.
using Forecast = std::function<double(std::string_view parameter, int slot, GeoPoint position)>;

/// Believable values that vary smoothly over the country and peak in the early afternoon.
double InventedForecast(std::string_view parameter, int slot, GeoPoint position);

struct ForecastContent {
  ScreenBounds Bounds;
  double Step = 0;
  std::vector<int> Slots;
  std::vector<std::string_view> Parameters = {"wstar",   "blwindspd", "hbl",       "dwcrit",  "blcloudpct",
                                              "sfctemp", "hwcrit",    "wblmaxmin", "blcwbase"};
  Forecast Value = InventedForecast;
};

/// The bytes of the forecast archive, its maps stored.
std::string EncodeForecastArchive(const ForecastContent& forecast);

}  // namespace orvane
