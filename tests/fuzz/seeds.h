#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/geo_point.h"

namespace orvane {

/// Small valid inputs for mutation to start from. The first of each list belongs to one made-up site.
using Seeds = std::vector<std::string>;

inline constexpr GeoPoint kSiteCentre{46.5, 8.5};

/// The first byte of each chooses the driver.
Seeds SerialSeeds();
Seeds IgcSeeds();
Seeds AirspaceSeeds();
Seeds WaypointSeeds();
Seeds AirfieldSeeds();
Seeds PolarSeeds();
Seeds TaskSeeds();
Seeds PersistSeeds();
Seeds ProfileSeeds();
Seeds LanguageSeeds();
Seeds StatusSeeds();
Seeds InputEventSeeds();
Seeds ChecklistSeeds();
Seeds FlarmNameSeeds();
Seeds LayoutSeeds();
Seeds RawTerrainSeeds();
Seeds Jp2TerrainSeeds();
/// Each is the files of kTopologyFiles, with kFileSeparator between them.
Seeds TopologySeeds();
Seeds MapArchiveSeeds();
Seeds VolksloggerSeeds();

inline constexpr std::string_view kTopologyFiles[] = {"topology.tpl", "layer.shp", "layer.shx", "layer.dbf",
                                                      "layer.qix"};
inline constexpr std::string_view kFileSeparator = "<FILE>";

/// The lines of a profile that name the site's files.
inline constexpr std::string_view kSiteProfile = R"(WPFile="%LOCAL_PATH%\\waypoints.dat"
AirfieldFile="%LOCAL_PATH%\\airfields.txt"
AirspaceFile="%LOCAL_PATH%\\airspace.txt"
PolarFile="%LOCAL_PATH%\\polar.plr"
LanguageFile="%LOCAL_PATH%\\language.ovl"
StatusFile="%LOCAL_PATH%\\status.ovs"
TerrainFile="%LOCAL_PATH%\\terrain.dat"
Polar=6
AirspaceWarn=1
DrawTerrain=1
DrawTopology=1
FinalGlideTerrain=1
WaypointsOutOfRange=1
LockSettingsInFlight=0
)";

}  // namespace orvane
