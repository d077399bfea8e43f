/*
 * Opens a path as a plain file or, failing that, as a member of a zip archive, and reads both
 * through one interface. Each kind keeps its own read position, which Read and Seek move together.
 * ReadAll works through that interface alone, and the free functions at the end chain the steps:
 * open, read whole, and decode for text.
 */
#include "core/archive.h"

#include <zzip/zzip.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/encoding.h"
#include "platform/files.h"

namespace orvane {
namespace {

// zziplib tries these endings to find the archive in a path. The empty one serves a path that
// already spells the extension out, as "map.ovm/name" does, and the null ends the list.
constexpr const char* kArchiveExtensions[] = {".zip", ".ZIP", ".ovm", ".OVM", "", nullptr};
constexpr std::uint64_t kReadAllStep = 1 << 20;

class PlainFile final : public ArchiveFile {
 public:
  // The size is asked of file_, since the parameter has been moved from by then; this needs file_
  // to be declared before size_.
  explicit PlainFile(File file) : file_(std::move(file)), size_(file_.Size()) {}

  std::size_t Read(void* buffer, std::size_t size) override {
    const std::size_t count = file_.ReadAt(position_, buffer, size);
    position_ += count;
    return count;
  }

  bool Seek(std::uint64_t offset) override {
    // The end itself is a valid target. A refused seek leaves the position as it was.
    if (offset > size_) return false;
    position_ = offset;
    return true;
  }

  std::uint64_t Tell() const override { return position_; }
  std::uint64_t Size() const override { return size_; }
  bool IsPlainFile() const override { return true; }
  bool IsCompressed() const override { return false; }

 private:
  File file_;
  const std::uint64_t size_;
  std::uint64_t position_ = 0;
};

std::uint64_t ZipFileSize(ZZIP_FILE* member) {
  ZZIP_STAT status;
  // The cast drops a sign extension, so that a size held as a negative 32-bit number does not
  // become an enormous 64-bit one. A failed stat counts as 0.
  return zzip_file_stat(member, &status) == 0 ? static_cast<std::uint32_t>(status.st_size) : 0;
}

class ZipMember final : public ArchiveFile {
 public:
  explicit ZipMember(ZZIP_FILE* member) : member_(member), size_(ZipFileSize(member)) {}
  ZipMember(const ZipMember&) = delete;
  ZipMember& operator=(const ZipMember&) = delete;
  ~ZipMember() override { zzip_close(member_); }

  std::size_t Read(void* buffer, std::size_t size) override {
    const zzip_ssize_t count = zzip_read(member_, buffer, size);
    // An error reads as 0 bytes, just like the end of the member; ReadAll notices either by the
    // short count.
    if (count <= 0) return 0;
    position_ += count;
    return count;
  }

  bool Seek(std::uint64_t offset) override {
    if (offset == position_) return true;
    if (offset > size_) return false;
    const auto target = static_cast<zzip_off_t>(offset);
    const bool arrived = zzip_seek(member_, target, SEEK_SET) == target;
    // After a failed seek the library may stand somewhere else, so the position is taken from it
    // again.
    position_ = arrived ? offset : zzip_tell(member_);
    return arrived;
  }

  std::uint64_t Tell() const override { return position_; }
  std::uint64_t Size() const override { return size_; }
  bool IsPlainFile() const override { return false; }
  bool IsCompressed() const override {
    ZZIP_STAT status;
    // 0 is the zip method for stored data. A member whose stat fails counts as compressed.
    return zzip_file_stat(member_, &status) != 0 || status.d_compr != 0;
  }

 private:
  ZZIP_FILE* const member_;
  const std::uint64_t size_;
  std::uint64_t position_ = 0;
};

// zziplib matches a member's name literally, so "map.ovm//name" would miss it.
std::string WithSingleSlashes(std::string path) {
  path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }), path.end());
  return path;
}

}  // namespace

std::unique_ptr<ArchiveFile> ArchiveFile::Open(std::string_view path) {
  // A plain file wins over an archive member that the same path could name.
  if (auto file = File::Open(path)) return std::make_unique<PlainFile>(std::move(*file));
  const std::string native = WithSingleSlashes(NativePath(path));
  ZZIP_FILE* member = zzip_open_ext_io(native.c_str(), O_RDONLY, ZZIP_ONLYZIP, kArchiveExtensions, nullptr);
  return member ? std::make_unique<ZipMember>(member) : nullptr;
}

std::optional<std::string> ArchiveFile::ReadAll(std::uint64_t limit) {
  const std::uint64_t size = Size();
  if (size > limit || !Seek(0)) return std::nullopt;
  // Memory is taken only as bytes arrive, since a damaged archive may claim any size.
  std::string bytes;
  while (bytes.size() < size) {
    const std::size_t done = bytes.size();
    // A plain file is read in one step. A member of 2.5 MiB takes three: 1 MiB, 1 MiB and 0.5 MiB.
    const std::size_t step = IsPlainFile() ? size : std::min(size - done, kReadAllStep);
    bytes.resize(done + step);
    // A short read discards what has arrived, so the caller gets the whole content or nothing.
    if (Read(bytes.data() + done, step) != step) return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ReadArchiveFile(std::string_view path, std::uint64_t limit) {
  const auto file = ArchiveFile::Open(path);
  return file ? file->ReadAll(limit) : std::nullopt;
}

std::optional<std::string> ReadTextFile(std::string_view path) {
  const auto bytes = ReadArchiveFile(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

}  // namespace orvane
