/*
 * Builds map and forecast archives in memory as the bytes of ZIP files, and writes nothing to
 * disk. InventMap places everything by its share of the map's side and takes terrain, peak labels
 * and waypoint altitudes from the same InventedHeight, so that they agree. EncodeMapArchive then
 * turns such a content into archive members and leaves out the parts that are empty.
 * EncodeForecastArchive samples the forecast's function into one raster for each pair of slot and
 * parameter.
 */
#include "maps/archives.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "geodata/relief/colour_ramp.h"
#include "geodata/weather/rasp_weather.h"
#include "util/encoding.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

// The label field counts from 0 in the description but from 1 in the file. A layer without one,
// such as the roads, leaves the place between its commas empty.
std::string DescribeLayer(const LayerDescription& layer) {
  return fmt::format("{},{},{},{},{},{},{}\r\n", layer.Name, layer.ScaleThreshold, layer.IconNumber,
                     layer.LabelField ? std::to_string(*layer.LabelField + 1) : "", layer.Ink.Red, layer.Ink.Green,
                     layer.Ink.Blue);
}

// The three files of a layer must share its name, by which its line in topology.tpl refers to
// them. Without layers there is no topology.tpl either.
void AddLayers(ZipWriter& archive, const std::vector<MapLayer>& layers, ZipWriter::Method method) {
  std::string description = "* name, scale threshold, icon, label field, red, green, blue\r\n";
  for (const MapLayer& layer : layers) {
    const std::string& name = layer.Description.Name;
    const ShapefileBytes files = EncodeShapefile(layer.Kind, layer.Shapes);
    archive.Add(name + ".shp", files.Shp, method).Add(name + ".shx", files.Shx, method);
    archive.Add(name + ".dbf", files.Dbf, method);
    description += DescribeLayer(layer.Description);
  }
  if (!layers.empty()) archive.Add("topology.tpl", description, method);
}

/// Places things by their share of the map's side, east and north of its centre.
struct Country {
  GeoPoint Centre;
  // The side in degrees of latitude and of longitude alike. Shares from -0.5 to 0.5 are on the
  // map: with a side of 2, an `east` of 0.25 is half a degree east of the centre.
  double Degrees;

  GeoPoint At(double east, double north) const {
    return {Centre.Latitude + north * Degrees, Centre.Longitude + east * Degrees};
  }

  ShapeData Place(double east, double north, std::string label) const { return {{{At(east, north)}}, label}; }
  ShapeData Peak(double east, double north) const {
    return Place(east, north, fmt::format("+{:.0f}", InventedHeight(At(east, north))));
  }

  /// From west to east across the whole map.
  ShapeData Winding(double north, double slope, double bends, std::string label) const {
    // The bends are radians over the whole width: the river's 60 make about 9.5 waves, each
    // swinging 0.015 of the side to either hand. 200 steps give each of them some 20 points,
    // enough to look smooth.
    constexpr int kSteps = 200;
    std::vector<GeoPoint> line;
    for (int step = 0; step <= kSteps; ++step) {
      const double east = static_cast<double>(step) / kSteps - 0.5;
      line.push_back(At(east, north + slope * east + 0.015 * std::sin(bends * east)));
    }
    return {{line}, label};
  }

  MapWaypoint Waypoint(double east, double north, std::string name, std::string flags, std::string details = {}) const {
    return {name, At(east, north), InventedHeight(At(east, north)), flags, "", details};
  }
};

struct ParameterRange {
  std::string_view Parameter;
  double Least;
  double Most;
};

// In the units of the files. Any other parameter is a height.
constexpr ParameterRange kParameterRanges[] = {
    {"wstar", 220, 560},   {"wstar_bsratio", 220, 560}, {"blwindspd", 200, 1100},
    {"blcloudpct", 1, 90}, {"sfctemp", 66, 104},        {"wblmaxmin", 120, 290},
};
// Its empty name is never compared, as it stands outside the table: InventedForecast falls back on
// it for a name such as "hbl".
constexpr ParameterRange kHeightRange{"", 900, 3400};

}  // namespace

// Rounds to thousandths of a minute before splitting off the degrees, so the minutes never show as
// 60.000: 9.9999999 becomes 600,000 thousandths and "10:00.000N". The sign goes only into the
// letter: -0.5 with 'E' and 'W' gives "00:30.000W".
std::string FormatAngle(double degrees, char positive, char negative) {
  const long thousandths = std::lround(std::abs(degrees) * 60'000);
  return fmt::format("{:02}:{:06.3f}{}", thousandths / 60'000, static_cast<double>(thousandths % 60'000) / 1000,
                     degrees < 0 ? negative : positive);
}

// Numbers the points from 1 and gives altitudes in whole metres. The texts go in unquoted, so a
// comma in a name would shift the fields after it.
std::string EncodeWaypointFile(const std::vector<MapWaypoint>& waypoints) {
  std::string text;
  int number = 0;
  for (const MapWaypoint& point : waypoints) {
    text += fmt::format("{},{},{},{:.0f}M,{},{},{}\r\n", ++number, FormatAngle(point.Position.Latitude, 'N', 'S'),
                        FormatAngle(point.Position.Longitude, 'E', 'W'), point.Altitude, point.Flags, point.Name,
                        point.Comment);
  }
  return EncodeText(text);
}

// Points without details are skipped. When none has any, the text stays empty, by which
// EncodeMapArchive knows to leave the member out.
std::string EncodeAirfieldFile(const std::vector<MapWaypoint>& waypoints) {
  std::string text;
  for (const MapWaypoint& point : waypoints) {
    if (!point.Details.empty()) text += fmt::format("[{}]\r\n{}\r\n", ToUpper(point.Name), point.Details);
  }
  return EncodeText(text);
}

MapContent InventMap(GeoPoint centre, double degrees, int cells_across) {
  const Country country{centre, degrees};
  const GeoPoint south_west = country.At(-0.5, -0.5);
  const GeoPoint north_east = country.At(0.5, 0.5);
  // The length of the side from south to north. At one degree that is about 111 km, which gives
  // the lake a radius of some 2.8 km.
  const double metres = ToRadians(degrees) * kEarthRadius;
  constexpr int kPlaceIcon = 1;

  MapContent map;
  map.Terrain = SampleRaster({south_west.Longitude, south_west.Latitude, north_east.Longitude, north_east.Latitude},
                             degrees / cells_across, InventedHeight);
  map.Layers = {
      {{"lakes", 100, 0, 0, kWaterColour},
       ShapeKind::Polygons,
       {{{MakeRing(country.At(-0.12, 0.08), metres / 40, 48)}, "Round Water"}}},
      {{"rivers", 50, 0, 0, kWaterColour}, ShapeKind::Lines, {country.Winding(0.05, -0.3, 60, "Winding River")}},
      {{"roads", 20, 0, std::nullopt, {200, 60, 40}}, ShapeKind::Lines, {country.Winding(-0.04, 0.25, 17, "")}},
      {{"towns", 20, kPlaceIcon, 0, {255, 230, 90}},
       ShapeKind::Points,
       {country.Place(0.09, -0.01, "Eastwick"), country.Place(-0.15, -0.085, "Westbury")}},
      {{"peaks", 10, kPlaceIcon, 0, {120, 80, 40}},
       ShapeKind::Points,
       {country.Peak(0.12, 0.1), country.Peak(0.03, -0.11)}},
  };
  map.Waypoints = {
      country.Waypoint(0, 0, "Homefield", "ATH", "Grass 09/27, 800 m\r\nRadio 123.500"),
      country.Waypoint(0.3, 0.25, "Northgate", "AT", "Asphalt 18/36, 1100 m"),
      country.Waypoint(-0.2, -0.2, "Long Meadow", "L"),
      country.Waypoint(-0.3, 0.3, "Grey Tower", "T"),
      country.Waypoint(0.25, -0.3, "Old Bridge", "T"),
  };
  return map;
}

std::string EncodeMapArchive(const MapContent& map, ZipWriter::Method method) {
  ZipWriter archive;
  if (map.Terrain) {
    // Encoded once and used twice: the overview's key holds the checksum and size of exactly these
    // bytes, so the archive must store the same ones.
    const std::string terrain = EncodeJp2(*map.Terrain);
    archive.Add("terrain.jp2", terrain, ZipWriter::Method::Stored);
    archive.Add("terrain.overview", EncodeOverviewFile(*map.Terrain, terrain), method);
  }
  AddLayers(archive, map.Layers, method);
  if (!map.Waypoints.empty()) archive.Add("waypoints.ovw", EncodeWaypointFile(map.Waypoints), method);
  const std::string airfields = EncodeAirfieldFile(map.Waypoints);
  if (!airfields.empty()) archive.Add("airfields.txt", airfields, method);
  return archive.Bytes();
}

double InventedForecast(std::string_view parameter, int slot, GeoPoint position) {
  constexpr int kBestSlot = 28;
  const auto* range = std::ranges::find(kParameterRanges, parameter, &ParameterRange::Parameter);
  if (range == std::end(kParameterRanges)) range = &kHeightRange;
  const double place = 0.5 + 0.5 * std::sin(position.Longitude * 9) * std::cos(position.Latitude * 11);
  // Three degrees of the cosine for each half hour away from the best slot. Slots 0 to 47 stay
  // within 84 degrees of it, so the factor never turns negative. For "wstar" where `place` is 1,
  // slot 28 gives 560 and slot 18 gives 220 + 340 * 0.866, about 514.
  const double time = std::cos(ToRadians((slot - kBestSlot) * 3));
  return range->Least + (range->Most - range->Least) * place * time;
}

// The step must be set, as its default of 0 would be divided by in SampleRaster. The values are
// rounded to whole 16-bit numbers there. Two slots with the nine default parameters make 18
// members.
std::string EncodeForecastArchive(const ForecastContent& forecast) {
  ZipWriter archive;
  for (const int slot : forecast.Slots) {
    for (const std::string_view parameter : forecast.Parameters) {
      const auto value = [&](GeoPoint position) { return forecast.Value(parameter, slot, position); };
      archive.Add(RaspMemberName(parameter, slot), EncodeJp2(SampleRaster(forecast.Bounds, forecast.Step, value)),
                  ZipWriter::Method::Stored);
    }
  }
  return archive.Bytes();
}

}  // namespace orvane
