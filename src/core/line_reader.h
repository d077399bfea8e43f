#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

/// Hands out the lines of a text file, in time proportional to its length.
///
///     auto reader = LineReader::Open(path);
///     while (const auto line = reader->ReadLine()) ...
class LineReader {
 public:
  /// Over a file's bytes, in any encoding that DecodeText knows.
  explicit LineReader(std::string_view bytes);
  /// Over a plain file or a member of an archive.
  static std::optional<LineReader> Open(std::string_view path);

  /// The next line as UTF-8, without its LF or CR LF; nothing at the end. The view is valid until the reader is moved
  /// or destroyed. A line of more than `max_characters` comes in pieces.
  std::optional<std::string_view> ReadLine(std::size_t max_characters = std::string_view::npos);

  /// Of the line last read, counted from 1.
  int LineNumber() const { return line_number_; }
  /// From 0 to 1, for a progress bar.
  double FractionRead() const;
  void Rewind();

 private:
  void FindEndOfLine();

  std::string text_;
  std::size_t position_ = 0;
  std::size_t line_end_ = 0;
  std::size_t next_line_ = 0;
  int line_number_ = 0;
};

}  // namespace orvane
