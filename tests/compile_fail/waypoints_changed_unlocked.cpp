// Must not compile where the thread-safety analysis is on: the waypoint list in force is changed without the task-data
// lock.
#include "glide/waypoints/waypoint_list.h"

int main() {
  orvane::WaypointsInForce waypoints;
  return waypoints.AllocateWaypoint({});
}
