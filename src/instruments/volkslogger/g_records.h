#pragma once

#include <optional>
#include <string>
#include <string_view>

// The G records of a downloaded flight carry the logger's own bytes, from which the rest can be made again and checked.

namespace orvane {

/// Lines of 72 characters, four for every three bytes.
std::string WriteGRecords(std::string_view bytes);
/// The bytes in the G records of an IGC text. Nothing when they hold a character that WriteGRecords never writes.
std::optional<std::string> ReadGRecords(std::string_view igc);

/// The line if the security check covers it, else nothing of it.
std::string_view FilterSecuredLine(std::string_view line);
/// False when a file cannot be read or written.
bool CopyWithoutGRecords(std::string_view from_path, std::string_view to_path);

}  // namespace orvane
