#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "util/archive.h"

namespace orvane {

/// Reads ahead, so that many small records in ascending order cost little more than one large one.
class BufferedFile {
 public:
  explicit BufferedFile(std::unique_ptr<ArchiveFile> file) : file_(std::move(file)) {}

  /// The number of bytes read, which is short only at the end or on an error.
  std::size_t Read(void* buffer, std::size_t size);
  void Seek(std::uint64_t offset) { position_ = offset; }
  std::uint64_t Tell() const { return position_; }
  std::uint64_t Size() const { return file_->Size(); }

 private:
  bool Fill();

  std::unique_ptr<ArchiveFile> file_;
  std::uint64_t position_ = 0;
  std::uint64_t window_start_ = 0;
  std::string window_;
};

}  // namespace orvane
