#include "core/settings_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

// A span in the pool is two variable-length numbers, then the name, then the room for the text:
//     (name size << 1 | holds a text) (room) name text...
// A number lives in the record, so it needs no room; a text that becomes a number leaves its room for a later text.

namespace orvane {
namespace {

constexpr std::size_t kPoolBlock = 1 << 20;
/// A span longer than this has a block of its own, which is freed when it moves.
constexpr std::size_t kLongestSharedSpan = kPoolBlock / 4;
constexpr std::size_t kRecordsPerBlock = 4096;
/// The index is at most this full, so that a search for a missing name stops soon.
constexpr std::size_t kLoadTenths = 7;
constexpr std::size_t kSmallestIndex = 64;
// A slot holds entry + 1 in its low bits and a few bits of the name's hash above them, so that a search passes most
// other names without looking at them. That leaves room for 67 million names, far beyond any settings.
constexpr int kEntryBits = 26;
constexpr std::uint32_t kEntryMask = (1u << kEntryBits) - 1;
constexpr std::size_t kMostEntries = kEntryMask;

/// From bits of the hash that Locate does not use for the place.
std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash) >> kEntryBits << kEntryBits; }

constexpr char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t HashFolded(std::string_view name) {
  constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325, kPrime = 0x100000001b3;
  std::uint64_t hash = kOffsetBasis;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * kPrime;
  // The index takes the high bits, which the byte-wise hash leaves poorly mixed for short names.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccd;
  hash ^= hash >> 33;
  return hash;
}

bool SameFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

std::size_t VarintSize(std::uint64_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

char* PutVarint(char* out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) *out++ = static_cast<char>((value & 0x7f) | 0x80);
  *out++ = static_cast<char>(value);
  return out;
}

std::uint64_t GetVarint(char*& in) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*in++);
    value |= std::uint64_t{byte & 0x7fu} << shift;
    if (byte < 0x80) return value;
  }
}

std::size_t SpanBytes(std::size_t name_size, std::size_t room) {
  return VarintSize(std::uint64_t{name_size} << 1 | 1) + VarintSize(room) + name_size + room;
}

}  // namespace

char* SettingsTable::Span::Name() const {
  char* at = Start;
  GetVarint(at);
  GetVarint(at);
  return at;
}

std::size_t SettingsTable::BytesHeld() const {
  return records_.size() * kRecordsPerBlock * sizeof(Record) + pool_bytes_ + capacity_ * sizeof(std::uint32_t);
}

SettingsTable::Record& SettingsTable::RecordAt(std::size_t entry) const {
  return records_[entry / kRecordsPerBlock][entry % kRecordsPerBlock];
}

SettingsTable::Span SettingsTable::SpanOf(const Record& record) const {
  char* at = pool_[record.Block].get() + record.Offset;
  Span span{at, false, 0, 0};
  const std::uint64_t head = GetVarint(at);
  span.IsText = head & 1;
  span.NameSize = head >> 1;
  span.Room = GetVarint(at);
  return span;
}

SettingsTable::EntryView SettingsTable::At(std::size_t entry) const {
  const Record& record = RecordAt(entry);
  const Span span = SpanOf(record);
  const char* name = span.Name();
  EntryView view{{name, span.NameSize}, std::bit_cast<std::int32_t>(record.Value)};
  if (span.IsText) view.Value = std::string_view(name + span.NameSize, record.Value);
  return view;
}

std::pair<std::size_t, std::optional<std::size_t>> SettingsTable::Locate(std::string_view name,
                                                                         std::uint64_t hash) const {
  if (capacity_ == 0) return {0, std::nullopt};
  // Scaled rather than masked, so that the index need not be a power of two in size.
  std::size_t slot = (hash >> 32) * capacity_ >> 32;
  for (;; slot = slot + 1 == capacity_ ? 0 : slot + 1) {
    const std::uint32_t held = slots_[slot];
    if (held == 0) return {slot, std::nullopt};
    const std::size_t entry = (held & kEntryMask) - 1;
    if ((held & ~kEntryMask) == Tag(hash) && SameFolded(At(entry).Name, name)) return {slot, entry};
  }
}

std::optional<SettingsTable::ValueView> SettingsTable::Find(std::string_view name) const {
  const auto [slot, entry] = Locate(name, HashFolded(name));
  if (!entry) return std::nullopt;
  return At(*entry).Value;
}

void SettingsTable::GrowIndex(std::size_t capacity) {
  // calloc leaves a large block as the system's zero pages, so room that no name reaches costs nothing.
  std::unique_ptr<std::uint32_t[], FreeDeleter> old(
      static_cast<std::uint32_t*>(std::calloc(capacity, sizeof(std::uint32_t))));
  if (!old) throw std::bad_alloc();
  std::swap(old, slots_);
  capacity_ = capacity;
  for (std::size_t entry = 0; entry < size_; ++entry) {
    const std::string_view name = At(entry).Name;
    const std::uint64_t hash = HashFolded(name);
    slots_[Locate(name, hash).first] = static_cast<std::uint32_t>(entry + 1) | Tag(hash);
  }
}

void SettingsTable::Reserve(std::size_t more_names) {
  // Kept until a name needs the room, since a profile is often imported over the same names again.
  reserved_ = std::max(reserved_, std::min(size_ + more_names, kMostEntries));
}

SettingsTable::Record SettingsTable::Allocate(std::size_t bytes) {
  if (bytes > kLongestSharedSpan) {
    pool_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
    pool_bytes_ += bytes;
    return {static_cast<std::uint32_t>(pool_.size() - 1), 0, 0};
  }
  if (pool_.empty() || filled_ + bytes > kPoolBlock) {
    // Left unwritten, so that only the pages that spans reach take memory.
    pool_.push_back(std::make_unique_for_overwrite<char[]>(kPoolBlock));
    pool_bytes_ += kPoolBlock;
    filling_ = pool_.size() - 1;
    filled_ = 0;
  }
  const Record record{static_cast<std::uint32_t>(filling_), static_cast<std::uint32_t>(filled_), 0};
  filled_ += bytes;
  return record;
}

SettingsTable::Record SettingsTable::WriteSpan(std::string_view name, bool is_text, std::string_view text,
                                               std::size_t room) {
  Record record = Allocate(SpanBytes(name.size(), room));
  char* at = pool_[record.Block].get() + record.Offset;
  at = PutVarint(at, std::uint64_t{name.size()} << 1 | is_text);
  at = PutVarint(at, room);
  // An empty view may have no data at all, which memcpy must not be given.
  if (!name.empty()) std::memcpy(at, name.data(), name.size());
  if (!text.empty()) std::memcpy(at + name.size(), text.data(), text.size());
  return record;
}

bool SettingsTable::Rewrite(Record& record, ValueView value) {
  const Span span = SpanOf(record);
  char* const name = span.Name();
  const auto set_kind = [&](bool is_text) {
    // The kind is the lowest bit of the first byte, so the header keeps its length.
    *span.Start = static_cast<char>((*span.Start & ~1) | is_text);
  };

  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    if (!span.IsText && std::bit_cast<std::int32_t>(record.Value) == *number) return false;
    set_kind(false);
    record.Value = std::bit_cast<std::uint32_t>(*number);
    return true;
  }
  const std::string_view text = std::get<std::string_view>(value);
  if (span.IsText && std::string_view(name + span.NameSize, record.Value) == text) return false;
  if (text.size() <= span.Room) {
    if (!text.empty()) std::memmove(name + span.NameSize, text.data(), text.size());
    set_kind(true);
  } else {
    const bool own_block = SpanBytes(span.NameSize, span.Room) > kLongestSharedSpan;
    const std::uint32_t old_block = record.Block;
    record = WriteSpan({name, span.NameSize}, true, text, std::max(text.size(), 2 * span.Room));
    // A shared block keeps the old span as a gap: the doubled room bounds how much of that one value can leave.
    if (own_block) {
      pool_[old_block].reset();
      pool_bytes_ -= SpanBytes(span.NameSize, span.Room);
    }
  }
  record.Value = static_cast<std::uint32_t>(text.size());
  return true;
}

bool SettingsTable::Put(std::string_view name, ValueView value) {
  const auto* text_value = std::get_if<std::string_view>(&value);
  if (text_value && text_value->size() > UINT32_MAX) return false;
  const std::uint64_t hash = HashFolded(name);
  auto [slot, entry] = Locate(name, hash);
  if (entry) return Rewrite(RecordAt(*entry), value);
  if (size_ >= kMostEntries) return false;
  if ((size_ + 1) * 10 > capacity_ * kLoadTenths) {
    GrowIndex(std::max({kSmallestIndex, capacity_ * 2, reserved_ * 10 / kLoadTenths + 1}));
    slot = Locate(name, hash).first;
  }

  if (size_ % kRecordsPerBlock == 0) records_.push_back(std::make_unique_for_overwrite<Record[]>(kRecordsPerBlock));
  const auto* number = std::get_if<std::int32_t>(&value);
  const std::string_view text = number ? std::string_view() : std::get<std::string_view>(value);
  Record record = WriteSpan(name, !number, text, text.size());
  record.Value = number ? std::bit_cast<std::uint32_t>(*number) : static_cast<std::uint32_t>(text.size());
  RecordAt(size_) = record;
  slots_[slot] = static_cast<std::uint32_t>(++size_) | Tag(hash);
  return true;
}

}  // namespace orvane
