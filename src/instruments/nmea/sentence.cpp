/*
 * Splits, checks and frames sentences, and turns their fields into numbers. NmeaFields cuts the
 * line at the first "*", CR or LF, splits the rest at commas and sets the first piece apart as the
 * name. Its views point into the caller's characters, which must outlive it. Number fields pass
 * through ParseNmeaNumber, so an absent field and a malformed one both come out as nothing.
 * Constructing NmeaFields verifies no checksum; that takes a separate call.
 */
#include "instruments/nmea/sentence.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

struct Checksums {
  std::string_view Given;
  std::string Computed;
};

std::optional<Checksums> FindChecksums(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  // With the star at 0, star - 1 would wrap to a huge count and take in everything after the star.
  const std::string_view body = star == 0 ? std::string_view() : line.substr(1, star - 1);
  // "$A*41" gives "41" twice, as "A" is 0x41. A line that ends at the star gives an empty Given,
  // which matches nothing.
  return Checksums{line.substr(star + 1, 2), fmt::format("{:02X}", ComputeChecksum(body))};
}

// True for an empty text too, which lets "5." and ".5" pass; the caller refuses a lone ".".
bool IsDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

std::optional<double> ParseNmeaNumber(std::string_view text) {
  std::string_view unsigned_text = text;
  if (unsigned_text.starts_with('+') || unsigned_text.starts_with('-')) unsigned_text.remove_prefix(1);
  // Without a point, find gives npos, and the clamp makes the whole text the integer part. In
  // "1.2.3" the second point falls into the fraction and fails the digit test.
  const std::size_t point = std::min(unsigned_text.find('.'), unsigned_text.size());
  const std::string_view whole = unsigned_text.substr(0, point);
  const std::string_view fraction = unsigned_text.substr(std::min(point + 1, unsigned_text.size()));
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!IsDigits(whole) || !IsDigits(fraction)) return std::nullopt;
  const double value = ParseDouble(text.starts_with('+') ? text.substr(1) : text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::uint8_t ComputeChecksum(std::string_view bytes) {
  std::uint8_t sum = 0;
  for (const char byte : bytes) sum ^= static_cast<std::uint8_t>(byte);
  return sum;
}

std::string FrameSentence(std::string_view body) { return fmt::format("${}*{:02X}\r\n", body, ComputeChecksum(body)); }

bool IsNMEAChecksumValid(std::string_view line) {
  // Some receivers write the digits in lower case.
  const auto sums = FindChecksums(line);
  return sums && EqualsIgnoringCase(sums->Given, sums->Computed);
}

bool HasWrongChecksum(std::string_view line) {
  return line.find('*') != std::string_view::npos && !IsNMEAChecksumValid(line);
}

NmeaFields::NmeaFields(std::string_view line) : fields_(Split(line.substr(0, line.find_first_of("*\r\n")), ',')) {
  name_ = fields_.front();
  fields_.erase(fields_.begin());
}

std::string_view NmeaFields::GetNMEAField(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : std::string_view();
}

std::string_view NmeaFields::From(std::size_t index) const {
  if (index >= fields_.size()) return {};
  // Joins the first and last views into one, which works only because all fields are slices of the
  // same line: from "$X,a,b,c", From(1) is "b,c".
  return {fields_[index].data(), fields_.back().data() + fields_.back().size()};
}

std::optional<double> NmeaFields::Find(std::size_t index) const { return ParseNmeaNumber(GetNMEAField(index)); }

std::optional<double> NmeaFields::FindUnsigned(std::size_t index) const {
  const std::string_view text = GetNMEAField(index);
  if (text.starts_with('+') || text.starts_with('-')) return std::nullopt;
  return ParseNmeaNumber(text);
}

std::optional<std::uint32_t> NmeaFields::FindHex(std::size_t index) const {
  const std::string_view text = GetNMEAField(index);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The end test refuses "1G", where reading stops at the G. An empty field and one above FFFFFFFF
  // come back as errors.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> NmeaFields::FindAltitude(std::size_t index) const {
  auto altitude = Find(index);
  if (altitude && StartsWithIgnoringCase(GetNMEAField(index + 1), "f")) *altitude *= kNmeaFoot;
  // Tested after the conversion, so the limits are in metres: 100000 ft becomes about 30479 m and
  // is refused.
  if (altitude && (*altitude < kLowestAltitude || *altitude > kHighestAltitude)) return std::nullopt;
  return altitude;
}

bool FieldScanner::Read(int& value) {
  const auto number = Next();
  if (number) value = TruncateToInt(*number);
  return number.has_value();
}

std::optional<double> FieldScanner::Next() {
  // A failed read does not advance next_, so the next call meets the same field again.
  double value = 0;
  if (!Read(value)) return std::nullopt;
  return value;
}

}  // namespace orvane
