/*
 * Serves reads of any size from one 32 KiB window, which Fill reloads from the current position
 * whenever that lies outside it. When a reload brings nothing, Read ends with the bytes it has so
 * far.
 */
#include "geodata/topology/buffered_file.h"

namespace orvane {

std::size_t BufferedFile::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const bool in_window = position_ >= window_start_ && position_ - window_start_ < window_.size();
    if (!in_window && !Fill()) break;
    const std::size_t count = window_.copy(static_cast<char*>(buffer) + done, size - done, position_ - window_start_);
    done += count;
    position_ += count;
  }
  return done;
}

bool BufferedFile::Fill() {
  constexpr std::size_t kWindowSize = 32 << 10;
  window_start_ = position_;
  window_.resize(kWindowSize);
  window_.resize(file_->Seek(position_) ? file_->Read(window_.data(), window_.size()) : 0);
  return !window_.empty();
}

}  // namespace orvane
