/*
 * Makes text fit for a logger's commands.
 */
#include "instruments/drivers/logger_format.h"

#include "util/encoding.h"

namespace orvane {

std::string ToLoggerText(std::string_view text, std::size_t length, std::string_view reserved) {
  // Cut after the conversion, so `length` counts bytes.
  std::string bytes = NarrowString(text).substr(0, length);
  for (char& byte : bytes) {
    // Without the cast, bytes above 127 could be negative and pass for control characters.
    if (static_cast<unsigned char>(byte) < ' ' || reserved.find(byte) != std::string_view::npos) byte = ' ';
  }
  return bytes;
}

std::string ToPaddedLoggerText(std::string_view text, std::size_t length, std::string_view reserved) {
  std::string bytes = ToLoggerText(text, length, reserved);
  bytes.resize(length, ' ');
  return bytes;
}

}  // namespace orvane
