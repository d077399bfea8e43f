/*
 * Gives plain files and members of zip archives one interface for reading. Opening tries the plain
 * file first and then lets zziplib look for an archive along the path. A member computes its
 * CRC-32 while it is read in order, compares it with the recorded one once all bytes have been
 * seen, and yields nothing more after a mismatch. Reading a whole file builds on this: it respects
 * a size limit and returns bytes only if the checksum holds.
 */
#include "util/archive.h"

#include <zlib.h>
#include <zzip/lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/lock_order.h"
#include "util/binary.h"
#include "util/encoding.h"

namespace orvane {
namespace {

// zziplib appends these in turn to the archive's part of the path. The empty one serves paths that
// already carry the extension, and the null ends the list.
constexpr const char* kArchiveExtensions[] = {".zip", ".ZIP", ".ovm", ".OVM", "", nullptr};
constexpr std::uint64_t kReadAllStep = 1 << 20;

class PlainFile final : public ArchiveFile {
 public:
  explicit PlainFile(File file) : file_(std::move(file)), size_(file_.Size()) {}

  std::size_t Read(void* buffer, std::size_t size) override {
    const std::size_t count = file_.ReadAt(position_, buffer, size);
    position_ += count;
    return count;
  }

  bool Seek(std::uint64_t offset) override {
    // The end itself is a valid position, from which Read gets nothing.
    if (offset > size_) return false;
    position_ = offset;
    return true;
  }

  std::uint64_t Tell() const override { return position_; }
  std::uint64_t Size() const override { return size_; }
  bool IsPlainFile() const override { return true; }
  bool IsCompressed() const override { return false; }
  bool VerifyChecksum() override { return true; }

  // Reads at offsets of its own, so the position of Read and Tell stays put. Each piece continues
  // the CRC of the one before. A file that has become shorter than size_ gives none.
  std::optional<std::uint32_t> Checksum() override {
    std::string piece(kChecksumStep, '\0');
    std::uint32_t crc = 0;
    for (std::uint64_t offset = 0; offset < size_;) {
      const std::size_t count = file_.ReadAt(offset, piece.data(), piece.size());
      if (count == 0) return std::nullopt;
      crc = ComputeCrc32(std::string_view(piece).substr(0, count), crc);
      offset += count;
    }
    return crc;
  }

 private:
  static constexpr std::size_t kChecksumStep = 1 << 20;

  // Must be declared before size_, which is initialised from it.
  File file_;
  const std::uint64_t size_;
  std::uint64_t position_ = 0;
};

std::uint64_t ZipFileSize(ZZIP_FILE* member) {
  ZZIP_STAT status;
  // st_size is a signed int, so sizes from 2 GiB up appear negative; the cast turns -1294967296
  // back into 3000000000.
  return zzip_file_stat(member, &status) == 0 ? static_cast<std::uint32_t>(status.st_size) : 0;
}

const zzip_dir_hdr* NextEntry(const zzip_dir_hdr* entry) {
  // A record length of 0 marks the last entry.
  if (entry->d_reclen == 0) return nullptr;
  return reinterpret_cast<const zzip_dir_hdr*>(reinterpret_cast<const char*>(entry) + entry->d_reclen);
}

// zziplib keeps the central directory's CRC-32 but never compares it, so a damaged deflate stream inflates without an
// error. The member's entry is the longest name that ends the path, whole after a separator, with the same size.
std::optional<std::uint32_t> RecordedChecksum(ZZIP_FILE* member, std::string_view path, std::uint64_t size) {
  const ZZIP_DIR* archive = zzip_dirhandle(member);
  std::optional<std::uint32_t> checksum;
  std::size_t longest = 0;
  for (const zzip_dir_hdr* entry = archive ? archive->hdr0 : nullptr; entry; entry = NextEntry(entry)) {
    const std::string_view name(entry->d_name, strnlen(entry->d_name, entry->d_namlen));
    const bool ends_path =
        path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/';
    // For a path ending in "map.ovm/x/a.txt", the entries "a.txt" and "x/a.txt" both end it if
    // their sizes agree, and the longer one wins.
    if (ends_path && entry->d_usize == size && name.size() > longest) {
      checksum = entry->d_crc32;
      longest = name.size();
    }
  }
  return checksum;
}

// Owns the zziplib handle and closes it once, hence no copies. `checked_` and `crc_` describe the
// stretch from the start that has been checked so far, independent of the reading position.
class ZipMember final : public ArchiveFile {
 public:
  ZipMember(ZZIP_FILE* member, std::optional<std::uint32_t> recorded)
      : member_(member), size_(ZipFileSize(member)), recorded_(recorded) {}
  ZipMember(const ZipMember&) = delete;
  ZipMember& operator=(const ZipMember&) = delete;
  ~ZipMember() override { zzip_close(member_); }

  std::size_t Read(void* buffer, std::size_t size) override {
    lock_order::BeforeFileWork("reading", "a member of an archive");
    if (damaged_) return 0;
    const zzip_ssize_t count = zzip_read(member_, buffer, size);
    if (count <= 0) return 0;
    // Needs the offset where these bytes begin, so it comes before position_ moves on.
    Check(position_, static_cast<const unsigned char*>(buffer), count);
    position_ += count;
    // The piece that completes a damaged member is withheld too, although the buffer has been
    // filled.
    return damaged_ ? 0 : count;
  }

  bool Seek(std::uint64_t offset) override {
    // Staying in place costs no file work, even at the end of the member.
    if (offset == position_) return true;
    if (offset > size_) return false;
    lock_order::BeforeFileWork("reading", "a member of an archive");
    const auto target = static_cast<zzip_off_t>(offset);
    const bool arrived = zzip_seek(member_, target, SEEK_SET) == target;
    position_ = arrived ? offset : zzip_tell(member_);
    return arrived;
  }

  std::uint64_t Tell() const override { return position_; }
  std::uint64_t Size() const override { return size_; }
  bool IsPlainFile() const override { return false; }
  bool IsCompressed() const override {
    ZZIP_STAT status;
    // If the library cannot tell, the member counts as compressed, which puts it under the
    // stricter limit in WhyUnusable.
    return zzip_file_stat(member_, &status) != 0 || status.d_compr != 0;
  }

  // Reads on from where the checked stretch ends, so bytes already checked in order are not read
  // again. This may move the reading position; callers that read on must seek first.
  bool VerifyChecksum() override {
    if (checked_ < size_ && !damaged_ && Seek(checked_)) {
      std::string rest(std::min(size_ - checked_, kVerifyStep), '\0');
      while (checked_ < size_ && Read(rest.data(), rest.size()) != 0) {
      }
    }
    return Matches();
  }

  std::optional<std::uint32_t> Checksum() override {
    if (!VerifyChecksum()) return std::nullopt;
    return recorded_;
  }

 private:
  static constexpr std::uint64_t kVerifyStep = 1 << 20;

  // Extends the checked stretch when these bytes continue it. A member that inflates to more than it claims is cut off
  // at its size by the library, so its checksum is what tells.
  void Check(std::uint64_t offset, const unsigned char* bytes, std::size_t count) {
    // Bytes after a jump or read a second time do not count. After reading 0 to 100 and then 500
    // to 600, checked_ is still 100, and VerifyChecksum resumes there.
    if (offset != checked_ || checked_ == size_) return;
    crc_ = crc32_z(crc_, bytes, count);
    checked_ += count;
    if (checked_ == size_) damaged_ = !Matches();
  }

  // A member without a recorded checksum never matches. An empty one is complete from the start,
  // with the initial CRC of 0.
  bool Matches() const { return checked_ == size_ && recorded_ && crc_ == *recorded_; }

  ZZIP_FILE* const member_;
  const std::uint64_t size_;
  const std::optional<std::uint32_t> recorded_;
  std::uint64_t position_ = 0;
  std::uint64_t checked_ = 0;
  uLong crc_ = crc32_z(0, nullptr, 0);
  bool damaged_ = false;
};

// zziplib matches a member's name literally, so "map.ovm//name" would miss it.
std::string WithSingleSlashes(std::string path) {
  path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
  return path;
}

}  // namespace

std::unique_ptr<ArchiveFile> ArchiveFile::Open(std::string_view path) {
  // A plain file takes precedence over an archive member of the same path.
  if (auto file = File::Open(path)) return std::make_unique<PlainFile>(std::move(*file));
  const std::string native = WithSingleSlashes(NativePath(path));
  lock_order::BeforeFileWork("opening", native);
  ZZIP_FILE* member = zzip_open_ext_io(native.c_str(), O_RDONLY, ZZIP_ONLYZIP, kArchiveExtensions, nullptr);
  if (!member) return nullptr;
  // The checksum is looked up with the path that zziplib was given, because the entry names are
  // compared with its end.
  return std::make_unique<ZipMember>(member, RecordedChecksum(member, native, ZipFileSize(member)));
}

std::optional<std::string> ArchiveFile::ReadAll(std::uint64_t limit) {
  const std::uint64_t size = Size();
  if (size > limit || !Seek(0)) return std::nullopt;
  // Memory is taken only as bytes arrive, since a damaged archive may claim any size.
  std::string bytes;
  while (bytes.size() < size) {
    const std::size_t done = bytes.size();
    // A plain file is read in one go. A member of 2.5 MiB takes steps of 1, 1 and 0.5 MiB, and a
    // short read at any of them gives none.
    const std::size_t step = IsPlainFile() ? size : std::min(size - done, kReadAllStep);
    bytes.resize(done + step);
    if (Read(bytes.data() + done, step) != step) return std::nullopt;
  }
  if (!VerifyChecksum()) return std::nullopt;
  return bytes;
}

// A missing, oversized or damaged file gives none alike; WhyUnusable opens the path again to tell
// these apart.
std::optional<std::string> ReadArchiveFile(std::string_view path, std::uint64_t limit) {
  const auto file = ArchiveFile::Open(path);
  return file ? file->ReadAll(limit) : std::nullopt;
}

std::string_view WhyUnusable(std::string_view path, std::uint64_t largest) {
  const auto file = ArchiveFile::Open(path);
  if (!file) return "not found or not readable";
  const std::uint64_t size = file->Size();
  // The size is judged before the checksum, so nothing too big is read through just to name the
  // reason. Compressed members must also keep to the default limit.
  if (size > largest || (file->IsCompressed() && size > ArchiveFile::kDefaultLimit)) return "too big";
  if (!file->VerifyChecksum()) return "damaged";
  return "nothing in it could be used";
}

// Only the archive's directory is opened. No member is read, so damage inside one goes unnoticed
// here.
bool IsReadableArchive(std::string_view path) {
  lock_order::BeforeFileWork("opening", path);
  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* archive = zzip_dir_open_ext_io(NativePath(path).c_str(), &error, kArchiveExtensions, nullptr);
  if (!archive) return false;
  zzip_dir_close(archive);
  return true;
}

std::optional<std::string> ReadTextFile(std::string_view path) {
  const auto bytes = ReadArchiveFile(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

}  // namespace orvane
