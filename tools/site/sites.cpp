#include "site/sites.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "geodata/weather/rasp_weather.h"
#include "glide/task/task_file.h"
#include "platform/files.h"
#include "site/airspace.h"
#include "site/flight.h"
#include "site/places.h"

namespace orvane {
namespace {

constexpr int kHour = 3600;

constexpr std::string_view kProfile = R"(MapFile="%LOCAL_PATH%\\larkfield.ovm"
WPFile="%LOCAL_PATH%\\larkfield.dat"
AirfieldFile="%LOCAL_PATH%\\larkfield-airfields.txt"
AirspaceFile="%LOCAL_PATH%\\larkfield-airspace.txt"
Speed=2
TaskSpeed=2
Distance=2
Altitude=1
Lift=1
DrawTerrain=1
DrawTopology=1
TerrainRamp=1
TerrainContrast=80
TerrainBrightness=130
DisplayUp=1
CircleZoom=1
AppIndLandable=1
AirspaceWarn=1
FinalGlideTerrain=1
Polar=2
SafetyAltitudeArrival=250
SafetyAltitudeBreakOff=400
SafetyAltitudeTerrain=150
LockSettingsInFlight=0
PilotName="Demo Pilot"
AircraftType="LS8"
)";

/// The type that each box shows when circling, in cruise, on final glide and on the auxiliary screen.
constexpr int kInfoBoxes[][4] = {
    {14, 14, 14, 3},   // next waypoint; bearing
    {2, 11, 11, 18},   // climb in the last 30 s, or distance to the waypoint; distance to the finish
    {0, 0, 0, 20},     // altitude; terrain
    {22, 1, 1, 35},    // gain in this thermal, or height above ground; share of time circling
    {10, 10, 10, 7},   // MacCready; last thermal
    {21, 34, 34, 5},   // average of this thermal, or speed to fly; glide ratio
    {6, 6, 6, 23},     // ground speed; track
    {25, 25, 25, 26},  // wind
    {17, 17, 15, 16},  // task speed, or height above the final glide; altitude needed
};

constexpr std::string_view kChecklist = R"([Before take-off]
Controls: full and free
Ballast: within limits
Straps: tight
Instruments: QNH set, task loaded
Flaps and trim: set
Canopy: closed and locked
Brakes: closed and locked
Eventualities: plan for a rope break
[Before the start]
MacCready, bugs and ballast: set
Airspace on the first leg: checked
Logger: running
Water and sun hat: at hand
[Before landing]
Water ballast: dumped
Undercarriage: down and locked
Speed: for the wind
Trim: set
Airbrakes: tested
Lookout: circuit and field clear
)";

struct Site {
  explicit Site(const std::string& folder) : Folder(folder) {}

  void Write(std::string_view name, std::string_view bytes) const {
    const std::string path = JoinPath(Folder, name);
    if (!MakeFolders(Folder) || !ReplaceFile(path, bytes)) throw std::runtime_error("cannot write " + path);
  }

  int IndexOf(std::string_view name) const {
    return static_cast<int>(std::ranges::find(Waypoints, name, &MapWaypoint::Name) - Waypoints.begin());
  }
  Spot operator[](std::string_view name) const { return Spot::Of(Waypoints.at(IndexOf(name)).Position); }

  /// Behind the start line, so that the glider crosses it the right way.
  Spot RunUp(std::string_view start, std::string_view first) const {
    return (*this)[start] - Spot::Towards(((*this)[first] - (*this)[start]).Bearing(), 2.5);
  }

  std::string Folder;
  Landscape Land;
  std::vector<MapWaypoint> Waypoints = InventWaypoints(Land);
};

/// With a radius, in metres, it is an area task.
std::string EncodeTask(const Site& site, const std::vector<std::string_view>& names, double area_radius = 0) {
  TaskFile file{.Rules = {.FinishRadius = 1000,
                          .FinishLine = GateType::Cylinder,
                          .StartRadius = 2000,
                          .StartLine = GateType::Line,
                          .FAISector = SectorType::Cylinder,
                          .Radius = 500,
                          .AutoAdvance = AdvanceMode::Auto}};
  for (std::size_t place = 0; place < names.size(); ++place) {
    TaskPoint& point = file.Definition.TaskPoints.at(place);
    point.Index = site.IndexOf(names[place]);
    if (area_radius > 0) point.AatCircleRadius = area_radius;
  }
  if (area_radius > 0) {
    file.Definition.AatEnabled = true;
    file.Definition.AatTaskLength = 8 * 60;
  }
  return EncodeTaskFile(file);
}

std::string EncodeForecast(const Landscape& land) {
  ForecastContent forecast{.Bounds = land.Terrain().Grid.Bounds, .Step = 0.0125};
  // Up to the last hour of the day, so that "now" always has one.
  for (int slot = 18; slot < kRaspSlotCount; slot += slot < 36 ? 2 : 11) forecast.Slots.push_back(slot);
  return EncodeForecastArchive(forecast);
}

std::string EncodeProfile() {
  std::string text(kProfile);
  int box = 0;
  for (const auto& types : kInfoBoxes) {
    text += fmt::format("Info{}={}\n", box++, types[0] | types[1] << 8 | types[2] << 16 | types[3] << 24);
  }
  return text;
}

void WriteCommonFiles(const Site& site) {
  site.Write("larkfield.ovm", EncodeMapArchive({site.Land.Terrain(), InventTopology(site.Land)}));
  site.Write("larkfield.dat", EncodeWaypointFile(site.Waypoints));
  site.Write("larkfield-airfields.txt", EncodeAirfieldFile(site.Waypoints));
  site.Write(kRaspArchiveName, EncodeForecast(site.Land));
  site.Write("orvane-checklist.txt", kChecklist);
  site.Write("orvane-registry.prf", EncodeProfile());
}

void ScatterWaypoints(Site& site, int count) {
  for (auto number = static_cast<int>(site.Waypoints.size()); number < count; ++number) {
    const Spot spot = Spot{LatticeValue(number, 10), LatticeValue(number, 20)} * Landscape::kReach;
    const char* flags = number % 20 == 0 ? "AT" : number % 5 == 0 ? "L" : "T";
    site.Waypoints.push_back({fmt::format("Point {}", number), spot.Position(), site.Land.Height(spot), flags});
  }
}

}  // namespace

void WriteDemoSite(const std::string& folder) {
  const Site site(folder);
  WriteCommonFiles(site);
  site.Write("larkfield-airspace.txt", InventAirspace());
  site.Write("Default.tsk", EncodeTask(site, {"Beacon", "Raven Crag", "Greyhorn", "Chalk Tower", "Larkfield"}));

  // The second leg heads for the range until the warning comes, and then goes round it.
  const auto off_range = [](double bearing, double margin) {
    return kRangeCentre + Spot::Towards(bearing, kRangeRadius + margin);
  };
  const Path route = {site.RunUp("Beacon", "Raven Crag"),
                      site["Beacon"],
                      site["Raven Crag"],
                      off_range(90, 0.6),
                      off_range(135, 1.5),
                      off_range(180, 1.5),
                      site["Greyhorn"],
                      site["Chalk Tower"]};
  site.Write("demo.igc", InventFlight(site.Land, {route, 11 * kHour}));
}

void WriteHeavySite(const std::string& folder, int times) {
  Site site(folder);
  ScatterWaypoints(site, 5000 * times);
  WriteCommonFiles(site);
  site.Write("larkfield-airspace.txt", InventCrowdedAirspace(1600 * times));

  const std::vector<std::string_view> task = {"Beacon",  "Far Fell",    "Three Sisters", "Sugar Works", "Priory Ruin",
                                              "Snowcap", "Old Viaduct", "Raven Crag",    "Long Acre",   "Larkfield"};
  site.Write("Default.tsk", EncodeTask(site, task, 10'000));

  Path route = {site.RunUp(task[0], task[1])};
  for (std::size_t place = 0; place + 1 < task.size(); ++place) route.push_back(site[task[place]]);
  site.Write("long.igc", InventFlight(site.Land, {route, 8 * kHour, 10 * kHour}));
}

}  // namespace orvane
