/*
 * Builds the archive as two strings that grow together: the members with their headers, and the
 * directory that points into them. Add extends both, and Bytes joins them with an end record
 * without changing anything, so more members can follow. Times are fixed, which keeps the output
 * the same from run to run.
 */
#include "common/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

#include "util/binary.h"

namespace orvane {
namespace {

constexpr std::uint32_t kMemberSignature = 0x04034B50;
constexpr std::uint32_t kDirectorySignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint16_t kFormatVersion = 20;
// The day is in the low five bits, the month above it and the years since 1980 on top: 1 << 5 | 1
// is 0x21.
constexpr std::uint16_t kFirstOfJanuary1980 = 0x21;

const Bytef* BytesOf(std::string_view text) { return reinterpret_cast<const Bytef*>(text.data()); }

// A zip member holds a zlib stream without its header and checksum.
std::string Deflate(std::string_view content) {
  constexpr std::size_t kHeaderSize = 2, kChecksumSize = 4;
  // Goes in as the room available and comes back as the length used.
  uLongf size = compressBound(content.size());
  std::string stream(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(stream.data()), &size, BytesOf(content), content.size()) != Z_OK) {
    throw std::runtime_error("cannot deflate a zip member");
  }
  return stream.substr(kHeaderSize, size - kHeaderSize - kChecksumSize);
}

// The fields that a member's header and its directory entry have in common.
std::string Describe(std::string_view name, std::string_view content, std::string_view data, ZipWriter::Method method) {
  // These fields come to 26 bytes, which makes a member's fixed header 30 bytes long and a
  // directory entry 46.
  BinaryWriter fields;
  fields.U16(kFormatVersion);
  fields.U16(0);  // flags
  fields.U16(static_cast<std::uint16_t>(method));
  fields.U16(0);  // time
  fields.U16(kFirstOfJanuary1980);
  // The checksum covers the content before packing. The packed size comes next, then the original
  // one.
  fields.U32(crc32_z(0, BytesOf(content), content.size()));
  fields.U32(data.size());
  fields.U32(content.size());
  fields.U16(name.size());
  fields.U16(0);  // length of the extra field
  return fields.Data();
}

}  // namespace

ZipWriter& ZipWriter::Add(std::string_view name, std::string_view content, Method method) {
  const std::string data = method == Method::Deflated ? Deflate(content) : std::string(content);
  const std::string description = Describe(name, content, data, method);

  BinaryWriter entry;
  entry.U32(kDirectorySignature);
  entry.U16(kFormatVersion);
  entry.Bytes(description);
  entry.Zeros(10);  // comment length, disk and attributes
  // This is the offset of the member's header, so it must be taken before the header is appended
  // to members_ below.
  entry.U32(members_.size());
  entry.Bytes(name);
  directory_ += entry.Data();

  BinaryWriter header;
  header.U32(kMemberSignature);
  header.Bytes(description);
  header.Bytes(name);
  members_.append(header.Data()).append(data);

  ++count_;
  return *this;
}

std::string ZipWriter::Bytes() const {
  BinaryWriter end;
  end.U32(kEndSignature);
  end.Zeros(4);  // disk numbers
  end.U16(count_);
  end.U16(count_);
  end.U32(directory_.size());
  // The directory starts right after the members, so their total size is its offset.
  end.U32(members_.size());
  end.U16(0);  // comment length
  return members_ + directory_ + end.Data();
}

}  // namespace orvane
