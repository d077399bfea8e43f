#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

/// A number as NMEA writes it: an optional sign, digits and at most one point, with no blank, exponent or other
/// text. Whether a field may carry the sign is its reader's to say.
std::optional<double> ParseNmeaNumber(std::string_view text);

/// The XOR of the bytes.
std::uint8_t ComputeChecksum(std::string_view bytes);
/// "$body*XX" and CR LF.
std::string FrameSentence(std::string_view body);

/// Whether the first "*" is followed by the checksum, in either case, of what lies between it and the first character.
bool IsNMEAChecksumValid(std::string_view line);
/// Whether the line has a "*" that is not followed by its checksum.
bool HasWrongChecksum(std::string_view line);

/// The fields of a sentence, counted from 0 after its name. The checksum is not one of them, and a field that the
/// sentence lacks is empty. It borrows the line.
class NmeaFields {
 public:
  explicit NmeaFields(std::string_view line);

  /// With its first character, as in "$GPRMC".
  std::string_view Name() const { return name_; }
  std::string_view GetNMEAField(std::size_t index) const;
  /// The field and all that follow it, commas included.
  std::string_view From(std::size_t index) const;

  /// Nothing unless the field is wholly a number (see ParseNmeaNumber).
  std::optional<double> Find(std::size_t index) const;
  /// The same for a field that has no sign, such as a time or a count.
  std::optional<double> FindUnsigned(std::size_t index) const;
  /// Nothing unless the field is wholly a hexadecimal number of 32 bits.
  std::optional<std::uint32_t> FindHex(std::size_t index) const;
  /// 0 where Find gives nothing.
  double Number(std::size_t index) const { return Find(index).value_or(0); }
  /// An altitude in metres, from a number and the next field, which is "F" or "f" for feet. Nothing for a height
  /// that no aircraft flies at.
  std::optional<double> FindAltitude(std::size_t index) const;

 private:
  std::string_view name_;
  std::vector<std::string_view> fields_;
};

/// Reads a sentence's fields in order. From the first one that is not a number on, every read leaves its variable as
/// it is and gives false.
class FieldScanner {
 public:
  explicit FieldScanner(const NmeaFields& fields) : fields_(fields) {}

  bool Read(double& value) { return Store(fields_.Find(next_), value); }
  bool Read(int& value);
  bool ReadHex(std::uint32_t& value) { return Store(fields_.FindHex(next_), value); }
  /// The next number, if it can be read.
  std::optional<double> Next();

 private:
  template <typename T>
  bool Store(std::optional<T> found, T& value) {
    if (!found) return false;
    value = *found;
    ++next_;
    return true;
  }

  const NmeaFields& fields_;
  std::size_t next_ = 0;
};

/// The factors with which instruments' sentences are read. They differ from each other in the fourth digit.
inline constexpr double kNmeaFoot = 0.30478512648582745;
inline constexpr double kNmeaKnot = 0.5144;
inline constexpr double kAirDataKnot = 0.51440329218107;
/// Metres. A height outside them is a receiver's garbage.
inline constexpr double kLowestAltitude = -1000;
inline constexpr double kHighestAltitude = 30000;

}  // namespace orvane
