/*
 * Holds the parts of the glide computer in one struct whose order of declaration is also its order
 * of wiring. Members are constructed from top to bottom and destroyed from bottom to top, so a
 * lower one can rely on a higher one for its whole life. Moving a member above something its
 * constructor takes would hand it an object that does not exist yet.
 */
#pragma once

#include "glide/advisory/team_code.h"
#include "glide/airspace/airspace_database.h"
#include "glide/airspace/airspace_loader.h"
#include "glide/airspace/airspace_warnings.h"
#include "glide/calculations.h"
#include "glide/contest/contest_optimizer.h"
#include "glide/flight/flight_statistics.h"
#include "glide/flight/snail_trail.h"
#include "glide/persist/persist_file.h"
#include "glide/polar/active_polar.h"
#include "glide/task/abort_landables.h"
#include "glide/task/auto_mac_cready.h"
#include "glide/task/reach_worker.h"
#include "glide/task/task.h"
#include "glide/task/task_progress.h"
#include "glide/task/task_statistics.h"
#include "glide/task/terrain_reach.h"
#include "glide/thermal/temperature_trace.h"
#include "glide/waypoints/waypoint_files.h"
#include "glide/waypoints/waypoint_list.h"
#include "glide/wind/wind_computer.h"

namespace orvane {

struct Core;

/// The glide computer's long-lived objects. Each member may refer to those above it.
struct Glide {
  Glide(Core& core, const Terrain& terrain, Questions& questions, Progress& progress);
  // Members hold references to their siblings, and a copy's members would still refer to those of
  // the original.
  Glide(const Glide&) = delete;
  Glide& operator=(const Glide&) = delete;

  ActivePolar Polar;
  FlightStatistics Statistics;
  SnailTrail Trail;
  TeamTracker Team;

  WindComputer Wind;
  TemperatureTrace Temperature;
  ContestOptimizer Contest;

  AirspaceWarningList AirspaceWarnings;
  AirspaceDatabase Airspaces;
  AirspaceLoader AirspaceFiles;

  WaypointsInForce Waypoints;
  // The qualified name is needed because the member has the same name as its type.
  orvane::WaypointFiles WaypointFiles;
  orvane::Task Task;
  TerrainReach Reach;
  orvane::ReachWorker ReachWorker;
  orvane::TaskStatistics TaskStatistics;
  orvane::TaskProgress TaskProgress;
  AbortLandables Landables;
  orvane::MacCreadyControl MacCreadyControl;

  PersistFile Persist;
  orvane::Calculations Calculations;
};

}  // namespace orvane
