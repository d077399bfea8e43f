#pragma once

#include "glide/airspace/airspace.h"

namespace orvane {

class AirspaceDatabase;
struct Core;
struct Settings;

/// Fills the database from the two files that the settings name, and asks the pilot about each line that cannot be
/// read. What was loaded before goes. Main thread only; it opens the progress window and leaves it open.
void LoadAirspaceFiles(Core& core, AirspaceDatabase& database);

}  // namespace orvane
