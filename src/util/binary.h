#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

/// Takes little-endian fields from borrowed bytes. A read past the end gives zeros and clears Ok for good, so a
/// decoder can read a whole record and check once. Floating-point fields may be NaN or infinite.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  void Seek(std::size_t position);
  void Skip(std::size_t count) { Bytes(count); }

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::uint64_t U64();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32();
  double F64();
  /// Empty when fewer are left.
  std::string_view Bytes(std::size_t count);
  /// The text in a field of `units` UTF-16 code units, up to its terminator.
  std::string Utf16(std::size_t units);

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

/// Collects little-endian fields.
class BinaryWriter {
 public:
  const std::string& Data() const { return bytes_; }
  std::size_t Position() const { return bytes_.size(); }

  void U8(std::uint8_t value);
  void U16(std::uint16_t value);
  void U32(std::uint32_t value);
  void U64(std::uint64_t value);
  void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value);
  void F64(double value);
  void Bytes(std::string_view bytes) { bytes_ += bytes; }
  void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
  /// Adds zeros until Position is at least `position`.
  void PadTo(std::size_t position);
  /// A field of `units` UTF-16 code units, terminator included. A longer text is cut between characters.
  void Utf16(std::string_view text, std::size_t units);

 private:
  std::string bytes_;
};

/// With the polynomial 0x1021, from 0. Bytes that are followed by their own CRC, high byte first, give 0.
std::uint16_t ComputeCrc16(std::string_view bytes);

/// The CRC-32 of zip archives. `crc` is that of the bytes before these, so a long run can be taken in pieces.
std::uint32_t ComputeCrc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace orvane
