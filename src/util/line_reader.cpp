/*
 * Splits text into lines, either from memory or from a file read in pieces. Open first runs
 * CheckFile over the whole file to learn its encoding and line count, then StartFile goes back to
 * the beginning. ReadLine hands out parts of text_ between position_ and line_end_, and calls
 * FindEndOfLine when a line is used up. That in turn calls ReadMore, which drops the part already
 * read and shifts the three offsets with it.
 */
#include "util/line_reader.h"

#include <algorithm>
#include <cstring>

#include "util/archive.h"
#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kPieceSize = 64 << 10;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

/// How many bytes at the end begin a character that the next piece of the file completes.
std::size_t UnfinishedCharacter(std::string_view bytes) {
  constexpr std::size_t kLongestCharacter = 4;
  // Walks back over continuation bytes to the lead byte. For a piece that ends in E2 82, the lead
  // byte is 2 back and announces 3 bytes, so 2 are held over.
  for (std::size_t back = 1; back < kLongestCharacter && back <= bytes.size(); ++back) {
    const unsigned char byte = bytes[bytes.size() - back];
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// Sound starts out false, so an early return from CheckFile counts as a failure.
struct FileCheck {
  bool Sound = false;
  bool Utf8 = true;
  bool Utf16 = false;
  std::size_t Lines = 0;
};

std::size_t CountLineFeeds(std::string_view text) {
  std::size_t count = 0;
  // memchr is several times quicker than comparing byte by byte.
  for (const char *next = text.data(), *end = next + text.size();
       (next = static_cast<const char*>(std::memchr(next, '\n', end - next))); ++next) {
    ++count;
  }
  return count;
}

/// The last line need not end in a line feed.
std::size_t CountLines(std::string_view text) {
  // "a\nb" and "a\nb\n" both have 2 lines, and an empty text has none.
  return CountLineFeeds(text) + (!text.empty() && !text.ends_with('\n'));
}

/// Reads the whole file in order, which also checks a member against its recorded size and CRC-32.
FileCheck CheckFile(ArchiveFile& file, std::uint64_t limit) {
  FileCheck check;
  const std::uint64_t size = file.Size();
  if (size > limit || !file.Seek(0)) return check;

  std::string piece(kPieceSize, '\0');
  std::string unfinished;
  std::uint64_t total = 0;
  bool first = true;
  bool ends_line = true;
  // No further than the size, so that a file that grows while it is read is taken as it was when opened.
  while (const std::size_t count = file.Read(piece.data(), std::min<std::uint64_t>(piece.size(), size - total))) {
    total += count;
    std::string_view bytes(piece.data(), count);
    check.Lines += CountLineFeeds(bytes);
    ends_line = bytes.ends_with('\n');
    if (first) {
      check.Utf16 = bytes.starts_with(kUtf16Marks[0]) || bytes.starts_with(kUtf16Marks[1]);
      if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
      first = false;
    }
    // Once a piece has failed, only the test for UTF-8 stops; lines are still counted and the file
    // is still read to its end for the checksum.
    if (!check.Utf8) continue;
    // Joined only where a character straddles two pieces.
    const std::string joined = unfinished.empty() ? std::string() : unfinished + std::string(bytes);
    const std::string_view whole = unfinished.empty() ? bytes : std::string_view(joined);
    const std::size_t tail = UnfinishedCharacter(whole);
    check.Utf8 = IsValidUtf8(whole.substr(0, whole.size() - tail));
    unfinished = whole.substr(whole.size() - tail);
  }
  // A character cut off by the end of the file also makes it invalid UTF-8.
  check.Utf8 = check.Utf8 && unfinished.empty();
  check.Lines += !ends_line;
  check.Sound = total == size && file.VerifyChecksum();
  return check;
}

}  // namespace

LineReader::LineReader(std::string_view bytes) : text_(DecodeText(bytes)) { line_count_ = CountLines(text_); }

LineReader::LineReader(LineReader&& other) noexcept = default;
LineReader& LineReader::operator=(LineReader&& other) noexcept = default;
LineReader::~LineReader() = default;

std::optional<LineReader> LineReader::Open(std::string_view path, std::uint64_t limit) {
  auto file = ArchiveFile::Open(path);
  if (!file) return std::nullopt;
  const FileCheck check = CheckFile(*file, limit);
  if (!check.Sound) return std::nullopt;

  LineReader reader;
  if (check.Utf16) {
    // Rare, and short where it is met; its decoding is not worth doing in pieces.
    auto bytes = file->ReadAll(limit);
    if (!bytes) return std::nullopt;
    // file_ stays null here, so the size is noted for ByteCount, and ReadLine works on text_
    // alone.
    reader.file_size_ = bytes->size();
    reader.text_ = DecodeOwnedText(std::move(*bytes));
    reader.line_count_ = CountLines(reader.text_);
    return reader;
  }
  reader.file_ = std::move(file);
  reader.widened_ = !check.Utf8;
  reader.file_size_ = reader.file_->Size();
  reader.line_count_ = check.Lines;
  // Has to come last, as it reads by file_, widened_ and file_size_.
  reader.StartFile();
  return reader;
}

void LineReader::StartFile() {
  text_.clear();
  file_read_ = 0;
  if (!file_->Seek(0)) return;
  ReadMore();
  // text_ has been widened by now, so the mark has to be widened too before the two can match.
  const std::string mark = widened_ ? WidenString(kUtf8Mark) : std::string(kUtf8Mark);
  if (text_.starts_with(mark)) text_.erase(0, mark.size());
}

bool LineReader::ReadMore() {
  if (!file_ || file_read_ >= file_size_) return false;
  text_.erase(0, position_);
  // When FindEndOfLine starts a new line, line_end_ can lie behind position_. The smaller of the
  // two is taken off, so the unsigned offset stops at 0 instead of wrapping round.
  line_end_ -= std::min(line_end_, position_);
  next_line_ -= std::min(next_line_, position_);
  position_ = 0;

  const std::size_t wanted = std::min<std::uint64_t>(kPieceSize, file_size_ - file_read_);
  std::size_t count = 0;
  if (widened_) {
    std::string piece(wanted, '\0');
    count = file_->Read(piece.data(), wanted);
    text_ += WidenString(std::string_view(piece.data(), count));
  } else {
    const std::size_t kept = text_.size();
    text_.resize(kept + wanted);
    count = file_->Read(text_.data() + kept, wanted);
    text_.resize(kept + count);
  }
  // A file that shrinks after it was checked ends where it now ends.
  file_read_ = count == 0 ? file_size_ : file_read_ + count;
  return count > 0;
}

std::optional<std::string_view> LineReader::ReadLine(std::size_t max_characters) {
  if (position_ >= next_line_ && !FindEndOfLine()) return std::nullopt;

  const std::string_view unread = std::string_view(text_).substr(position_, line_end_ - position_);
  // A limit of 0 is raised to 1; otherwise a line that is not empty would give empty pieces for
  // ever.
  const std::string_view piece = FirstCharacters(unread, std::max<std::size_t>(max_characters, 1));
  // The last piece also steps over the line ending. With a limit of 2, "abcde" comes as "ab", "cd"
  // and "e".
  position_ = piece.size() == unread.size() ? next_line_ : position_ + piece.size();
  return piece;
}

bool LineReader::FindEndOfLine() {
  std::size_t searched = position_;
  for (;;) {
    const std::size_t end = text_.find('\n', searched);
    if (end != std::string::npos) {
      line_end_ = end;
      break;
    }
    // Where the searched text will end once ReadMore has dropped position_ bytes: 150 bytes with
    // position_ at 100 give 50. Only new bytes are searched, which keeps a long line from being
    // scanned again for every piece.
    searched = text_.size() - position_;
    if (!ReadMore()) {
      line_end_ = text_.size();
      if (position_ >= text_.size()) return false;
      break;
    }
  }
  // Taken before the CR is trimmed, since it counts from the line feed. A last line without one
  // ends at the end of the text.
  next_line_ = std::min(line_end_ + 1, text_.size());
  if (line_end_ > position_ && text_[line_end_ - 1] == '\r') --line_end_;
  ++line_number_;
  return true;
}

double LineReader::FractionRead() const {
  if (!file_) return text_.empty() ? 1 : static_cast<double>(position_) / text_.size();
  if (file_size_ == 0) return 1;
  // Widened text can be longer than the bytes it came from, so the limit keeps the subtraction
  // below from going under 0.
  const std::uint64_t unread = std::min<std::uint64_t>(text_.size() - position_, file_read_);
  return static_cast<double>(file_read_ - unread) / file_size_;
}

void LineReader::Rewind() {
  position_ = line_end_ = next_line_ = 0;
  line_number_ = 0;
  // Earlier pieces are no longer in text_, so a file has to be read again from its start.
  if (file_) StartFile();
}

}  // namespace orvane
