/*
 * Forms the version texts; the date is when this file was compiled.
 */
#include "core/run_state.h"

namespace orvane {

std::string VersionText() { return "PC " + VersionNumber() + " " __DATE__; }

std::string VersionNumber() { return ORVANE_VERSION; }

}  // namespace orvane
