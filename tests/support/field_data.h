#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

/// The path of a real-world file in the folder that ORVANE_FIELD_DATA names. Without it a test skips:
///
///     const auto path = FieldDataPath("flights/olsztyn.igc");
///     if (!path) GTEST_SKIP() << "no field data";
inline std::optional<std::string> FieldDataPath(std::string_view name) {
  const char* folder = std::getenv("ORVANE_FIELD_DATA");
  if (!folder || !FolderExists(folder)) return std::nullopt;
  return JoinPath(folder, name);
}

}  // namespace orvane
