/*
 * Decodes a whole file into memory and walks through it line by line. FindEndOfLine runs once for
 * each line, when position_ has reached next_line_, so pieces of a long line share one search and
 * one line number.
 */
#include "core/line_reader.h"

#include <algorithm>

#include "core/archive.h"
#include "core/encoding.h"
#include "core/text.h"

namespace orvane {

LineReader::LineReader(std::string_view bytes) : text_(DecodeText(bytes)) {}

std::optional<LineReader> LineReader::Open(std::string_view path) {
  auto bytes = ReadArchiveFile(path);
  if (!bytes) return std::nullopt;
  LineReader reader("");
  reader.text_ = DecodeOwnedText(std::move(*bytes));
  return reader;
}

std::optional<std::string_view> LineReader::ReadLine(std::size_t max_characters) {
  if (position_ >= text_.size()) return std::nullopt;
  if (position_ >= next_line_) FindEndOfLine();

  const std::string_view unread = std::string_view(text_).substr(position_, line_end_ - position_);
  // At least one character is asked for, since a limit of 0 would never move on.
  const std::string_view piece = FirstCharacters(unread, std::max<std::size_t>(max_characters, 1));
  position_ = piece.size() == unread.size() ? next_line_ : position_ + piece.size();
  return piece;
}

void LineReader::FindEndOfLine() {
  // For "ab\r\nc" the LF is at 3, so next_line_ is 4 and line_end_ drops from 3 to 2. Without a
  // final LF, both stop at the text's size.
  line_end_ = std::min(text_.find('\n', position_), text_.size());
  next_line_ = std::min(line_end_ + 1, text_.size());
  if (line_end_ > position_ && text_[line_end_ - 1] == '\r') --line_end_;
  ++line_number_;
}

double LineReader::FractionRead() const { return text_.empty() ? 1 : static_cast<double>(position_) / text_.size(); }

void LineReader::Rewind() {
  // Resetting next_line_ as well makes the next ReadLine search for the first line's end again.
  position_ = next_line_ = 0;
  line_number_ = 0;
}

}  // namespace orvane
