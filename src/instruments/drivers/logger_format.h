#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

/// At most `length` bytes for a logger. Control characters and the `reserved` ones, which the logger would take for
/// part of a command, become blanks.
std::string ToLoggerText(std::string_view text, std::size_t length, std::string_view reserved = {});
/// The same, filled up with blanks.
std::string ToPaddedLoggerText(std::string_view text, std::size_t length, std::string_view reserved = {});

}  // namespace orvane
