#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

/// A plain file or a member of a zip archive, for reading.
///
/// "maps/alps.ovm/terrain.jp2" is the plain file if there is one, else a member of "maps/alps.ovm". The archive's
/// extension (.zip, .ZIP, .ovm or .OVM) may be left out of the path. Each object is for one thread at a time; any
/// number may be open on the same archive. Seeking backwards in a deflated member inflates it again from its start.
///
/// A member is checked against the size and CRC-32 that the archive records for it. Bytes read in order from the start
/// are checked as they pass: the read that reaches the end of a damaged member returns nothing, and so does every
/// later one. A reader that takes the member in any other order calls VerifyChecksum before it trusts what it read.
class ArchiveFile {
 public:
  /// Null when there is no such file.
  static std::unique_ptr<ArchiveFile> Open(std::string_view path);

  virtual ~ArchiveFile() = default;

  /// The number of bytes read, which is short only at the end or on an error.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  /// False beyond the end.
  virtual bool Seek(std::uint64_t offset) = 0;
  virtual std::uint64_t Tell() const = 0;
  /// Uncompressed. For a member this is what the archive claims, so do not allocate by it.
  virtual std::uint64_t Size() const = 0;
  virtual bool IsPlainFile() const = 0;
  /// Whether a seek has to inflate what it passes.
  virtual bool IsCompressed() const = 0;

  /// Whether the whole member matches what the archive records, reading only what has not passed in order yet; a plain
  /// file always does. The position is left anywhere.
  virtual bool VerifyChecksum() = 0;
  /// The CRC-32 of the whole content, once VerifyChecksum has passed; a plain file is read through for it.
  virtual std::optional<std::uint32_t> Checksum() = 0;

  /// The whole content, checked. Nothing when it ends early, is damaged or is longer than `limit`.
  std::optional<std::string> ReadAll(std::uint64_t limit = kDefaultLimit);

  static constexpr std::uint64_t kDefaultLimit = 512 << 20;
};

/// The bytes of a plain file or a member; nothing when it is missing, damaged or longer than `limit`. The default suits
/// text and small records (see kLargestFileReadWhole).
std::optional<std::string> ReadArchiveFile(std::string_view path, std::uint64_t limit = kLargestFileReadWhole);

/// Why a reader that takes at most `largest` bytes of a file could not use it: "not found or not readable", "too big",
/// "damaged" (a member that does not match what its archive records, as one that inflates to more than it claims does)
/// or "nothing in it could be used". A compressed member is read whole, so it is too big beyond
/// ArchiveFile::kDefaultLimit for any reader. This reads the whole file, so ask only after a failure.
std::string_view WhyUnusable(std::string_view path, std::uint64_t largest = kLargestFileReadWhole);

/// Whether the file is an archive whose directory can be read: a truncated or damaged one cannot.
bool IsReadableArchive(std::string_view path);

/// The content of a plain file or a member as UTF-8 (see DecodeText).
std::optional<std::string> ReadTextFile(std::string_view path);

}  // namespace orvane
