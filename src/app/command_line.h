#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

struct CommandLine {
  std::optional<std::string> ProfilePath;
  Size ClientSize{640, 480};
};

/// Knows -profile=PATH (the first one counts), -portrait, -square and -small, and ignores anything else.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace orvane
