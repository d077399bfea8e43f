/*
 * Turns a list of type numbers into what the boxes show. Read copies the flight records once, so
 * that every box describes the same fix, asks whether the active waypoint can be reached, and only
 * then takes the task lock for rendering.
 */
#include "display/infoboxes/info_box_reader.h"

#include "core/flight_data.h"
#include "display/infoboxes/info_box_hooks.h"
#include "display/infoboxes/info_box_types.h"
#include "glide/task/task.h"
#include "glide/thermal/temperature_trace.h"

namespace orvane {

InfoBoxReader::InfoBoxReader(const Settings& settings, const Units& units, const FlightData& flight,
                             const FlightSettings& conditions, const Task& task, const TemperatureTrace& temperature,
                             const InfoBoxHooks& hooks)
    : settings_(settings),
      units_(units),
      flight_(flight),
      conditions_(conditions),
      task_(task),
      temperature_(temperature),
      hooks_(hooks) {}

std::vector<InfoBoxContent> InfoBoxReader::Read(std::span<const int> types) const {
  const FlightRecords records = flight_.Copy();
  const InfoBoxSources sources{.Sensor = records.Sensor,
                               .Derived = records.Derived,
                               .Settings = settings_,
                               .Units = units_,
                               .Task = task_,
                               .MacCready = conditions_.MacCready,
                               .ForecastTemperature = temperature_.ForecastTemperature(),
                               .ActiveWaypointReachable = IsActiveWaypointReachable()};

  const auto task_data = task_.Lock();
  std::vector<InfoBoxContent> contents;
  // The results keep the order of the types, so a caller can match them by index. Each number must
  // lie within the table, as the subscript does not check it.
  for (const int type : types) contents.push_back(InfoBoxTypes()[type].Render(sources));
  return contents;
}

bool InfoBoxReader::IsActiveWaypointReachable() const {
  std::optional<int> waypoint;
  {
    // The index is copied out under the lock, and the lock is dropped before the hook runs, since
    // hooks are called with none held. The test for an active point shares that lock with the
    // dereference it protects.
    const auto task_data = task_.Lock();
    if (!task_.HasActivePoint()) return false;
    waypoint = task_data.State().TaskPoints[*task_data.State().ActiveTaskPoint].Index;
  }
  return hooks_.IsWaypointReachable(*waypoint);
}

}  // namespace orvane
