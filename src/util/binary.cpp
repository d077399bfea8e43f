/*
 * Reads and writes little-endian fields byte by byte, so the result does not depend on the byte
 * order of the machine, and computes two checksums. The reader's fields all go through
 * BinaryReader::Bytes, which holds the one bounds check; floating-point fields travel as the
 * integers with the same bits.
 */
#include "util/binary.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

#include "util/encoding.h"

namespace orvane {
namespace {

constexpr std::size_t kUtf16UnitSize = 2;

template <class Unsigned>
Unsigned ReadLittleEndian(BinaryReader& reader) {
  // A short read returns no bytes, so the loop does not run and the value stays zero.
  const std::string_view bytes = reader.Bytes(sizeof(Unsigned));
  Unsigned value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= Unsigned{static_cast<std::uint8_t>(bytes[i])} << 8 * i;
  return value;
}

template <class Unsigned>
void AppendLittleEndian(std::string& bytes, Unsigned value) {
  for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(value >> 8 * i);
}

}  // namespace

void BinaryReader::Seek(std::size_t position) {
  // The position is clamped as well as Ok cleared, since Remaining subtracts it from the size and
  // must not wrap.
  if (position > bytes_.size()) ok_ = false;
  position_ = std::min(position, bytes_.size());
}

std::uint8_t BinaryReader::U8() { return ReadLittleEndian<std::uint8_t>(*this); }
std::uint16_t BinaryReader::U16() { return ReadLittleEndian<std::uint16_t>(*this); }
std::uint32_t BinaryReader::U32() { return ReadLittleEndian<std::uint32_t>(*this); }
std::uint64_t BinaryReader::U64() { return ReadLittleEndian<std::uint64_t>(*this); }
float BinaryReader::F32() { return std::bit_cast<float>(U32()); }
double BinaryReader::F64() { return std::bit_cast<double>(U64()); }

std::string_view BinaryReader::Bytes(std::size_t count) {
  // Comparing with what remains, not adding to the position, keeps a huge count from overflowing.
  // Failure moves to the end, so later reads of any field fail too.
  if (count > Remaining()) {
    ok_ = false;
    position_ = bytes_.size();
    return {};
  }
  position_ += count;
  return bytes_.substr(position_ - count, count);
}

std::string BinaryReader::Utf16(std::size_t units) {
  const std::string text = DecodeUtf16(Bytes(units * kUtf16UnitSize));
  return text.substr(0, text.find('\0'));
}

void BinaryWriter::U8(std::uint8_t value) { AppendLittleEndian(bytes_, value); }
void BinaryWriter::U16(std::uint16_t value) { AppendLittleEndian(bytes_, value); }
void BinaryWriter::U32(std::uint32_t value) { AppendLittleEndian(bytes_, value); }
void BinaryWriter::U64(std::uint64_t value) { AppendLittleEndian(bytes_, value); }
void BinaryWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
void BinaryWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void BinaryWriter::PadTo(std::size_t position) { bytes_.resize(std::max(position, bytes_.size())); }

void BinaryWriter::Utf16(std::string_view text, std::size_t units) {
  const std::size_t end = Position() + units * kUtf16UnitSize;
  while (!text.empty()) {
    const std::string_view before = text;
    TakeCharacter(text);
    const std::string character = EncodeUtf16(before.substr(0, before.size() - text.size()));
    // One unit is kept back for the terminator. With 4 units, "a😀b" stores 2 and then 4 bytes; "b"
    // would need 10 of the 8 bytes, so the last 2 become zeros.
    if (Position() + character.size() + kUtf16UnitSize > end) break;
    Bytes(character);
  }
  PadTo(end);
}

std::uint16_t ComputeCrc16(std::string_view bytes) {
  constexpr unsigned kPolynomial = 0x1021;
  std::uint16_t crc = 0;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte << 8;
    // The top bit shifted out decides whether the polynomial is applied: a single byte 0x01
    // reaches 0x8000 after seven shifts, and the eighth leaves 0x1021.
    for (int bit = 0; bit < 8; ++bit) crc = crc << 1 ^ (crc & 0x8000 ? kPolynomial : 0);
  }
  return crc;
}

std::uint32_t ComputeCrc32(std::string_view bytes, std::uint32_t crc) {
  return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace orvane
