#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

struct CommandLine {
  std::optional<std::string> ProfilePath;
  Size ClientSize{640, 480};
  bool HelpWanted = false;
  bool VersionWanted = false;
  /// In the order given. The program says that it ignores them, and starts all the same.
  std::vector<std::string> UnknownOptions;
};

/// Knows -profile=PATH (the first one counts), -portrait, -square, -small, --help and --version.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// What --help prints, for the program of that name.
std::string CommandLineHelp(std::string_view program_name);

}  // namespace orvane
