/*
 * Fills a declaration from the current settings and the task's waypoints; Home is not set here and
 * stays empty.
 */
#include "instruments/declaration.h"

#include "core/settings.h"
#include "glide/task/task.h"

namespace orvane {

Declaration DescribeFlight(const Settings& settings, const Task& task) {
  return {.PilotName = settings.PilotName.Get(),
          .AircraftType = settings.AircraftType.Get(),
          .AircraftRego = settings.AircraftRego.Get(),
          .Points = task.TaskWaypoints()};
}

}  // namespace orvane
