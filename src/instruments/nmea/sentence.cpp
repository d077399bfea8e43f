#include "instruments/nmea/sentence.h"

#include <fmt/core.h>

#include <charconv>

#include "core/geometry.h"
#include "core/text.h"

namespace orvane {
namespace {

struct Checksums {
  std::string_view Given;
  std::string Computed;
};

std::optional<Checksums> FindChecksums(std::string_view line) {
  const std::size_t star = line.find('*');
  if (star == std::string_view::npos) return std::nullopt;
  const std::string_view body = star == 0 ? std::string_view() : line.substr(1, star - 1);
  return Checksums{line.substr(star + 1, 2), fmt::format("{:02X}", ComputeChecksum(body))};
}

}  // namespace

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
  return {fields_[index].data(), fields_.back().data() + fields_.back().size()};
}

std::optional<double> NmeaFields::Find(std::size_t index) const {
  std::string_view text = Trim(GetNMEAField(index));
  if (text.starts_with('+')) text.remove_prefix(1);
  std::string_view rest;
  const double value = ParseDouble(text, &rest);
  const std::string_view number = text.substr(0, text.size() - rest.size());
  if (number.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> NmeaFields::FindHex(std::size_t index) const {
  const std::string_view text = Trim(GetNMEAField(index));
  std::uint32_t value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value, 16).ec != std::errc()) return std::nullopt;
  return value;
}

std::optional<double> NmeaFields::FindAltitude(std::size_t index) const {
  const auto altitude = Find(index);
  if (altitude && StartsWithIgnoringCase(GetNMEAField(index + 1), "f")) return *altitude * kNmeaFoot;
  return altitude;
}

bool FieldScanner::Read(int& value) {
  const auto number = Next();
  if (number) value = TruncateToInt(*number);
  return number.has_value();
}

std::optional<double> FieldScanner::Next() {
  double value = 0;
  if (!Read(value)) return std::nullopt;
  return value;
}

}  // namespace orvane
