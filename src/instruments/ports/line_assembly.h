#pragma once

#include <optional>
#include <string>

namespace orvane {

/// Gathers the bytes of one port into lines.
class LineAssembly {
 public:
  /// The line end counts. The rest of a longer line, less its first byte, comes as a line of its own.
  static constexpr std::size_t kLongestLine = 90;

  /// The line that this byte completes, with its line end.
  std::optional<std::string> Collect(char byte);
  void Clear() { line_.clear(); }

 private:
  std::string line_;
};

}  // namespace orvane
