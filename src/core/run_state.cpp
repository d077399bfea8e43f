#include "core/run_state.h"

namespace orvane {

std::string VersionText() { return "PC " ORVANE_VERSION " " __DATE__; }

}  // namespace orvane
