#include "instruments/volkslogger/g_records.h"

#include <algorithm>

#include "instruments/volkslogger/database.h"
#include "platform/files.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
constexpr std::size_t kGroupSize = 3;
constexpr std::size_t kBytesPerLine = 18 * kGroupSize;

/// One character more than there are bytes.
std::string EncodeGroup(std::string_view group) {
  const int bits = ReadBigEndian(group, 0, kGroupSize);
  std::string characters;
  for (std::size_t i = 0; i <= group.size(); ++i) characters += kAlphabet[bits >> (18 - 6 * i) & 0x3F];
  return characters;
}

}  // namespace

std::string WriteGRecords(std::string_view bytes) {
  std::string text;
  for (std::size_t start = 0; start < bytes.size(); start += kBytesPerLine) {
    const std::string_view line = bytes.substr(start, kBytesPerLine);
    text += 'G';
    for (std::size_t group = 0; group < line.size(); group += kGroupSize)
      text += EncodeGroup(line.substr(group, kGroupSize));
    text += "\r\n";
  }
  return text;
}

std::optional<std::string> ReadGRecords(std::string_view igc) {
  std::string bytes;
  unsigned bits = 0;
  int bit_count = 0;
  for (const std::string_view line : TokenizeString(igc, "\r\n")) {
    if (!line.starts_with('G')) continue;
    for (const char character : TrimRight(line.substr(1))) {
      const std::size_t value = kAlphabet.find(character);
      if (value == std::string_view::npos) return std::nullopt;
      bits = bits << 6 | value;
      bit_count += 6;
      if (bit_count < 8) continue;
      bit_count -= 8;
      bytes += static_cast<char>(bits >> bit_count);
    }
  }
  return bytes;
}

std::string_view FilterSecuredLine(std::string_view line) {
  constexpr std::string_view kSecured[] = {"A", "B", "C", "D", "E", "F", "G", "HF", "I", "J", "K", "LGCS"};
  return std::ranges::any_of(kSecured, [&](std::string_view start) { return line.starts_with(start); }) ? line : "";
}

bool CopyWithoutGRecords(std::string_view from_path, std::string_view to_path) {
  const auto igc = ReadWholeFile(from_path);
  if (!igc) return false;
  std::string copy;
  for (std::string_view rest = *igc; !rest.empty();) {
    const std::string_view line = rest.substr(0, std::min(rest.find('\n'), rest.size() - 1) + 1);
    if (!line.starts_with('G')) copy += line;
    rest.remove_prefix(line.size());
  }
  return ReplaceFile(to_path, copy);
}

}  // namespace orvane
