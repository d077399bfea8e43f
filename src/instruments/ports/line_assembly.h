#pragma once

#include <optional>
#include <string>

namespace orvane {

/// Gathers the bytes of one port into lines.
class LineAssembly {
 public:
  /// The longest sentence, from its "$" to its checksum. Receivers of NMEA 4.x and RTK receivers send GGA of more than
  /// 82 characters.
  static constexpr std::size_t kLongestSentence = 120;
  /// With CR LF. The rest of a longer line, less its first byte, comes as a line of its own.
  static constexpr std::size_t kLongestLine = kLongestSentence + 2;

  /// The line that this byte completes, with its line end. Every "$" begins a line, so whatever came before it since
  /// the last line end (a binary frame, a sentence whose line end was lost) is handed on first as a line of its own.
  std::optional<std::string> Collect(char byte);
  void Clear() { line_.clear(); }

 private:
  std::string line_;
};

}  // namespace orvane
