#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orvane {

/// A file that is compiled into the program: one under resources/, or one that resources/CMakeLists.txt generates.
struct Resource {
  /// The file's name without its folder, such as "dlgHelp.xml".
  std::string_view Name;
  std::string_view Bytes;
};

std::span<const Resource> AllResources();

std::optional<std::string_view> FindResource(std::string_view name);

}  // namespace orvane
