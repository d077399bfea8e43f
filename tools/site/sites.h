#pragma once

#include <string>

namespace orvane {

// Each fills a data folder, profile included, and throws std::runtime_error when it cannot.

/// A soaring site with a task, a forecast, a checklist, and "demo.igc", a flight round the task.
void WriteDemoSite(const std::string& folder);

/// The same country with `times` 5,000 waypoints and `times` 1,600 airspaces, a ten-point area task and "long.igc", a
/// flight of ten hours round it.
void WriteHeavySite(const std::string& folder, int times);

}  // namespace orvane
