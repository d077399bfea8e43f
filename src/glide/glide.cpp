/*
 * Builds the glide computer by handing its members the core services and the siblings they work
 * with. C++ constructs them in the order of declaration in the class, whatever the order written
 * here. Calculations is declared last and receives the whole object, when the other members
 * already exist.
 */
#include "glide/glide.h"

#include "core/core.h"

namespace orvane {

// Statistics, Trail, Temperature and Waypoints are absent from the list because they are
// default-constructed, each at its place in the declaration order.
Glide::Glide(Core& core, const Terrain& terrain, Questions& questions, Progress& progress)
    : Polar(core.Settings, core.Conditions),
      Team(core.Events),
      Wind(core.Settings, core.Flight),
      Contest(core.Settings),
      AirspaceWarnings(core.Settings, terrain, core.Messages),
      Airspaces(AirspaceWarnings),
      AirspaceFiles(core.Settings, core.Conditions, core.Translation, core.Log, Airspaces, AirspaceWarnings),
      WaypointFiles(Waypoints, core.Settings, core.Locks, terrain, core.Log, core.Translation, questions, progress),
      Task(Waypoints, core.Settings, core.Conditions, core.Locks, questions),
      Reach(core.Settings, core.Conditions, Polar, terrain),
      ReachWorker(core.Flight, core.Triggers.ReachDue, core.Triggers.MapDirty, core.Settings, core.Conditions, Polar,
                  Reach, Task),
      TaskStatistics(Task, core.Settings, core.Conditions, Polar, Reach, Statistics, core.Events),
      TaskProgress(Task, core.Settings, Statistics, core.Events),
      Landables(Task, core.Settings, Polar, Reach, core.Messages),
      MacCreadyControl(Task, core.Settings, core.Conditions, Polar, Statistics),
      Persist(core.Folder, core.Files, core.Log, core.Conditions, Statistics, Contest, Temperature),
      Calculations(core, terrain, *this) {}

}  // namespace orvane
