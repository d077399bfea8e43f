#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace orvane {

class ArchiveFile;

/// Hands out the lines of a text file, in time proportional to its length.
///
///     auto reader = LineReader::Open(path);
///     while (const auto line = reader->ReadLine()) ...
///
/// A file is read in pieces as its lines are asked for, so that only about the longest line is held at once. For one
/// thread at a time.
class LineReader {
 public:
  /// Over a file's bytes, in any encoding that DecodeText knows.
  explicit LineReader(std::string_view bytes);
  /// Over a plain file or a member of an archive. Nothing when it is missing, damaged or longer than `limit`. The whole
  /// file is read once here, to learn its encoding and check it, and again as its lines are read.
  static std::optional<LineReader> Open(std::string_view path, std::uint64_t limit = kLargestFileReadWhole);

  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&& other) noexcept;
  ~LineReader();

  /// The next line as UTF-8, without its LF or CR LF; nothing at the end. The view is valid until the next call, or
  /// until the reader is moved or destroyed. A line of more than `max_characters` comes in pieces.
  std::optional<std::string_view> ReadLine(std::size_t max_characters = std::string_view::npos);

  /// Of the whole text, so that what is read from it can be sized once. The bytes are the file's, where there is one.
  std::size_t LineCount() const { return line_count_; }
  std::uint64_t ByteCount() const { return file_size_ != 0 ? file_size_ : text_.size(); }
  /// What the reader holds in memory: a piece of the file, or all of a text that is decoded whole.
  std::size_t BytesHeld() const { return text_.capacity(); }
  /// Of the line last read, counted from 1.
  int LineNumber() const { return line_number_; }
  /// From 0 to 1, for a progress bar.
  double FractionRead() const;
  void Rewind();

 private:
  LineReader() = default;

  /// False at the end of the text.
  bool FindEndOfLine();
  /// Drops what has been read and appends the next piece of the file. False when there is no more.
  bool ReadMore();
  void StartFile();

  std::unique_ptr<ArchiveFile> file_;  ///< Null when the text is all in memory.
  bool widened_ = false;               ///< The file is Windows-1252.
  std::uint64_t file_size_ = 0;
  std::uint64_t file_read_ = 0;  ///< Bytes of the file that have been read into text_.
  std::size_t line_count_ = 0;

  std::string text_;
  std::size_t position_ = 0;
  std::size_t line_end_ = 0;
  std::size_t next_line_ = 0;
  int line_number_ = 0;
};

}  // namespace orvane
