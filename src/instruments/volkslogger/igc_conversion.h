#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct ConversionOptions {
  /// The converter whose output is wanted, in hundredths; 0 for the newest. A file's security records can be checked
  /// only against the text of the converter that made it.
  int Version = 0;
  /// Adds lines that the security check ignores: the converter's version, and headers for the pilot to fill in.
  bool AddUnsignedLines = false;
};

struct ConvertedLog {
  std::string Igc;
  /// Of the binary log, up to and including its security record.
  std::size_t Length = 0;
};

/// A Volkslogger's binary flight as IGC text, without G records. Nothing when the bytes hold no flight.
std::optional<ConvertedLog> ConvertVolksloggerLog(std::string_view bytes, ConversionOptions options = {});

}  // namespace orvane
