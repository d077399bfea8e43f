#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace orvane {

/// Names, each with a number or a text, in the order in which they were first put. Names are matched without regard
/// to case, as strncasecmp compares in the C locale, and the first spelling of a name is kept.
///
/// Compact enough for a profile of millions of names: an entry is its name and text side by side in a pool of large
/// blocks, a 12-byte record, and a 4-byte slot of an index that is open-addressed on the folded name. A text that is
/// written again takes the room of the old one when it fits; otherwise it moves to room twice as large, so that a
/// value that is rewritten all through a run never takes more than four times its longest text.
///
/// For one thread at a time. The views it hands out are valid until the next Put.
class SettingsTable {
 public:
  using ValueView = std::variant<std::int32_t, std::string_view>;
  struct EntryView {
    std::string_view Name;
    ValueView Value;
  };

  SettingsTable() = default;
  SettingsTable(SettingsTable&&) noexcept = default;
  SettingsTable& operator=(SettingsTable&&) noexcept = default;

  std::size_t Size() const { return size_; }
  /// About what the table takes in memory, counting all of its index.
  std::size_t BytesHeld() const;
  EntryView At(std::size_t entry) const;
  std::optional<ValueView> Find(std::string_view name) const;

  /// True when this changed anything. False too for a new name when the table holds 67 million, which only a program
  /// gone wrong reaches.
  bool Put(std::string_view name, ValueView value);

  /// Sizes the index for this many more names at once when it next grows, so that it is not regrown again and again
  /// while a large file is read. Pages of the index that no name reaches take no memory.
  void Reserve(std::size_t more_names);

 private:
  struct Record {
    std::uint32_t Block;   ///< In pool_.
    std::uint32_t Offset;  ///< Of the entry's span in its block.
    std::uint32_t Value;   ///< The number's bits, or the length of the text.
  };
  struct Span {
    char* Start;
    bool IsText;
    std::size_t NameSize;
    std::size_t Room;  ///< For the text, after the name.
    char* Name() const;
  };
  struct FreeDeleter {
    void operator()(std::uint32_t* slots) const { std::free(slots); }
  };

  Record& RecordAt(std::size_t entry) const;
  Span SpanOf(const Record& record) const;
  /// The index slot that holds the name, or the empty one where it would go, and the entry it holds.
  std::pair<std::size_t, std::optional<std::size_t>> Locate(std::string_view name, std::uint64_t hash) const;
  void GrowIndex(std::size_t capacity);
  /// Room in the pool for a span of this many bytes.
  Record Allocate(std::size_t bytes);
  Record WriteSpan(std::string_view name, bool is_text, std::string_view text, std::size_t room);
  bool Rewrite(Record& record, ValueView value);

  std::vector<std::unique_ptr<Record[]>> records_;  ///< In fixed blocks, so that adding never copies them.
  std::size_t size_ = 0;
  std::vector<std::unique_ptr<char[]>> pool_;  ///< Null where a large span that had a block of its own has moved.
  std::size_t filling_ = 0;                    ///< The block of pool_ that new spans go to.
  std::size_t filled_ = 0;                     ///< Bytes of it in use.
  std::size_t pool_bytes_ = 0;                 ///< In the blocks of pool_ that are still there.
  std::unique_ptr<std::uint32_t[], FreeDeleter> slots_;  ///< 0 where free.
  std::size_t capacity_ = 0;
  std::size_t reserved_ = 0;  ///< Names that the index is to have room for when it grows.
};

}  // namespace orvane
