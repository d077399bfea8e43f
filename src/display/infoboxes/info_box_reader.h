#pragma once

#include <span>
#include <vector>

#include "display/infoboxes/info_box_content.h"

namespace orvane {

class FlightData;
class Task;
class TemperatureTrace;
struct FlightSettings;
struct InfoBoxHooks;
struct Settings;

/// Works out what each type of infobox says at this moment. Main thread only; it takes the locks.
class InfoBoxReader {
 public:
  InfoBoxReader(const Settings& settings, const Units& units, const FlightData& flight,
                const FlightSettings& conditions, const Task& task, const TemperatureTrace& temperature,
                const InfoBoxHooks& hooks);

  /// One content for each type, all from the same fix.
  std::vector<InfoBoxContent> Read(std::span<const int> types) const;

 private:
  bool IsActiveWaypointReachable() const;

  const Settings& settings_;
  const Units& units_;
  const FlightData& flight_;
  const FlightSettings& conditions_;
  const Task& task_;
  const TemperatureTrace& temperature_;
  const InfoBoxHooks& hooks_;
};

}  // namespace orvane
