#include "core/settings_key.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/files.h"
#include "platform/user_folders.h"

// The file has one line for each value: Name=123 or Name="text". In names and texts a backslash escapes itself, the
// line ends (\n, \r) and the equals sign (\e).

namespace orvane {
namespace {

using ValueView = SettingsTable::ValueView;

constexpr std::string_view kSpecialCharacters = "\\\n\r=";
constexpr std::string_view kEscapeLetters = "\\nre";
/// The file is read this much at a time, so that only about its longest line is held beside the table.
constexpr std::size_t kPieceSize = 64 << 10;

std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto special = kSpecialCharacters.find(c);
    if (special != std::string_view::npos) escaped += '\\';
    escaped += special == std::string_view::npos ? c : kEscapeLetters[special];
  }
  return escaped;
}

/// Into `text`, whose room is reused from line to line.
void Unescape(std::string_view escaped, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const bool escapes = escaped[i] == '\\' && i + 1 < escaped.size();
    const auto letter = escapes ? kEscapeLetters.find(escaped[i + 1]) : std::string_view::npos;
    text += letter == std::string_view::npos ? escaped[i] : kSpecialCharacters[letter];
    if (letter != std::string_view::npos) ++i;
  }
}

/// The value of the line, whose name and text are unescaped into `name` and `text`.
std::optional<ValueView> ParseLine(std::string_view line, std::string& name, std::string& text) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view value = line.substr(equals + 1);

  if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) {
    Unescape(line.substr(0, equals), name);
    Unescape(value.substr(1, value.size() - 2), text);
    return ValueView(text);
  }
  std::int32_t number = 0;
  const auto parsed = std::from_chars(value.begin(), value.end(), number);
  if (parsed.ec != std::errc() || parsed.ptr != value.end()) return std::nullopt;
  Unescape(line.substr(0, equals), name);
  return number;
}

void AppendEntry(const SettingsKey::EntryView& entry, std::string& content) {
  content += Escape(entry.Name);
  content += '=';
  if (const auto* text = std::get_if<std::string_view>(&entry.Value)) {
    content += '"' + Escape(*text) + '"';
  } else {
    content += std::to_string(std::get<std::int32_t>(entry.Value));
  }
  content += '\n';
}

/// Hands `take` each line of the first `size` bytes of the file, without its LF, while it returns true. False when
/// fewer could be read or `take` stopped it.
template <class Take>
bool ReadLines(File& file, std::uint64_t size, Take&& take) {
  if (!file.Seek(0)) return false;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceSize);
  std::string unfinished;
  std::uint64_t read = 0;
  while (read < size) {
    const std::size_t count = file.Read(piece.get(), std::min<std::uint64_t>(kPieceSize, size - read));
    if (count == 0) return false;
    read += count;
    std::string_view bytes(piece.get(), count);
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
      const bool more = unfinished.empty() ? take(bytes.substr(0, end))
                                           : take(std::string_view(unfinished.append(bytes.substr(0, end))));
      if (!more) return false;
      unfinished.clear();
    }
    unfinished.append(bytes);
  }
  return unfinished.empty() || take(std::string_view(unfinished));
}

struct LoadedFile {
  SettingsTable Table;
  bool Whole = true;
};

/// A file that is there but cannot be read whole, or is longer than any real one, gives nothing. A file of lines far
/// shorter than real ones gives the names that fit in twice its size; one whose names take less than 16 MiB is always
/// read whole.
LoadedFile LoadTable(std::string_view path) {
  // For the piece being read, and the pool block that the last name may open.
  constexpr std::uint64_t kRoomForReading = 2 << 20;
  LoadedFile loaded;
  auto file = File::Open(path);
  if (!file) return {{}, !FileExists(path)};
  const std::uint64_t size = file->Size();
  if (size > kLargestFileReadWhole) return {{}, false};
  // Counted first, so that the index is sized once.
  std::size_t lines = 0;
  if (!ReadLines(*file, size, [&](std::string_view) { return ++lines > 0; })) return {{}, false};
  loaded.Table.Reserve(lines);
  const std::uint64_t budget = MemoryForRecords(size, kRoomForReading);
  std::string name, text;
  loaded.Whole = ReadLines(*file, size, [&](std::string_view line) {
    if (const auto value = ParseLine(line, name, text)) loaded.Table.Put(name, *value);
    return loaded.Table.BytesHeld() <= budget;
  });
  return loaded;
}

}  // namespace

SettingsKey::SettingsKey(std::string path, FileLayer& files) : path_(std::move(path)), files_(files) {}

std::string SettingsKey::DefaultPath() { return JoinPath(ConfigFolder(), "orvane/settings"); }

SettingsTable& SettingsKey::LoadedTable() const {
  if (table_) return *table_;
  LoadedFile loaded = LoadTable(path_);
  table_ = std::move(loaded.Table);
  file_not_whole_ = !loaded.Whole;
  return *table_;
}

template <class T>
std::optional<T> SettingsKey::Read(std::string_view name) const {
  using Held = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;
  const ScopedLock guard(mutex_);
  const auto value = LoadedTable().Find(name);
  if (!value || !std::holds_alternative<Held>(*value)) return std::nullopt;
  return T(std::get<Held>(*value));
}

void SettingsKey::Write(std::string_view name, ValueView value) {
  const ScopedLock guard(mutex_);
  if (LoadedTable().Put(name, value)) changed_ = true;
}

std::optional<std::int32_t> SettingsKey::ReadRegistryDword(std::string_view name) const {
  return Read<std::int32_t>(name);
}

std::optional<std::string> SettingsKey::ReadRegistryString(std::string_view name) const {
  return Read<std::string>(name);
}

void SettingsKey::WriteRegistryDword(std::string_view name, std::int32_t value) { Write(name, value); }

void SettingsKey::WriteRegistryString(std::string_view name, std::string_view text) { Write(name, text); }

std::size_t SettingsKey::BytesHeld() const {
  const ScopedLock guard(mutex_);
  return LoadedTable().BytesHeld();
}

void SettingsKey::Reserve(std::size_t more_names) {
  const ScopedLock guard(mutex_);
  LoadedTable().Reserve(more_names);
}

void SettingsKey::ForEachValue(const std::function<void(const EntryView&)>& visit) const {
  const ScopedLock guard(mutex_);
  const SettingsTable& table = LoadedTable();
  for (std::size_t entry = 0; entry < table.Size(); ++entry) visit(table.At(entry));
}

std::vector<SettingsKey::Entry> SettingsKey::Values() const {
  std::vector<Entry> values;
  ForEachValue([&](const EntryView& entry) {
    Entry& copy = values.emplace_back(Entry{std::string(entry.Name), 0});
    if (const auto* text = std::get_if<std::string_view>(&entry.Value)) {
      copy.Value = std::string(*text);
    } else {
      copy.Value = std::get<std::int32_t>(entry.Value);
    }
  });
  return values;
}

bool SettingsKey::Flush() {
  const ScopedLock flushing(flush_mutex_);
  UniqueLock guard(mutex_);
  if (file_not_whole_) return false;
  if (!std::exchange(changed_, false)) return true;
  std::string content;
  for (std::size_t entry = 0; entry < table_->Size(); ++entry) AppendEntry(table_->At(entry), content);
  guard.unlock();

  if (MakeParentFolders(path_) && files_.ReplaceFile(path_, content)) return true;
  guard.lock();
  changed_ = true;
  return false;
}

bool SettingsKey::HasUnsavedChanges() const {
  const ScopedLock guard(mutex_);
  return changed_;
}

bool SettingsKey::KeepsItsFile() const {
  const ScopedLock guard(mutex_);
  LoadedTable();
  return file_not_whole_;
}

}  // namespace orvane
