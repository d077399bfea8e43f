/*
 * Keeps named integers and strings in memory and in a text file. The first read or write parses
 * the file into a table that finds names without regard to ASCII case, and later calls work on
 * that table under mutex_. A write only alters the table and marks it as changed. Flush then turns
 * the whole table back into text and replaces the file.
 */
#include "platform/settings_key.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/files.h"
#include "platform/user_folders.h"

// The file has one line for each value: Name=123 or Name="text". In names and texts a backslash escapes itself, the
// line ends (\n, \r) and the equals sign (\e).

namespace orvane {
namespace {

using Entry = SettingsKey::Entry;

// The two strings run in parallel: a character found at one index is written as a backslash and
// the letter at the same index, so their orders must match.
constexpr std::string_view kSpecialCharacters = "\\\n\r=";
constexpr std::string_view kEscapeLetters = "\\nre";

std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto special = kSpecialCharacters.find(c);
    if (special != std::string_view::npos) escaped += '\\';
    escaped += special == std::string_view::npos ? c : kEscapeLetters[special];
  }
  return escaped;
}

std::string Unescape(std::string_view escaped) {
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // A backslash at the very end, or before a letter that is not in the list, stays as it is: a\q
    // is read as a\q.
    const bool escapes = escaped[i] == '\\' && i + 1 < escaped.size();
    const auto letter = escapes ? kEscapeLetters.find(escaped[i + 1]) : std::string_view::npos;
    text += letter == std::string_view::npos ? escaped[i] : kSpecialCharacters[letter];
    if (letter != std::string_view::npos) ++i;
  }
  return text;
}

std::optional<Entry> ParseLine(std::string_view line) {
  // Takes off half of a CR LF line end. No text loses a character by this, since Escape writes a
  // carriage return as \r.
  if (line.ends_with('\r')) line.remove_suffix(1);
  // The first equals sign ends the name, because Escape writes one inside a name as \e.
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string name = Unescape(line.substr(0, equals));
  const std::string_view value = line.substr(equals + 1);

  // The size check keeps a lone quote from counting as both ends. Quotes inside the text need no
  // escape, as only the outer pair is removed.
  if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"')) {
    return Entry{name, Unescape(value.substr(1, value.size() - 2))};
  }
  std::int32_t number = 0;
  // The number must fill the whole value and fit 32 bits: 12x and 2147483648 both drop the line.
  const auto parsed = std::from_chars(value.begin(), value.end(), number);
  if (parsed.ec != std::errc() || parsed.ptr != value.end()) return std::nullopt;
  return Entry{name, number};
}

std::string FormatEntries(const std::vector<Entry>& entries) {
  std::string content;
  for (const Entry& entry : entries) {
    const auto* text = std::get_if<std::string>(&entry.Value);
    const std::string value = text ? '"' + Escape(*text) + '"' : std::to_string(std::get<std::int32_t>(entry.Value));
    content += Escape(entry.Name) + '=' + value + '\n';
  }
  return content;
}

// As strncasecmp compares in the C locale: only ASCII letters have a case.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace

Entry* SettingsKey::Table::Find(std::string_view name) {
  const auto found = IndexByFoldedName.find(FoldCase(name));
  return found == IndexByFoldedName.end() ? nullptr : &Entries[found->second];
}

bool SettingsKey::Table::Put(Entry entry) {
  // The size before the push is the index that the new entry gets. A known name keeps its place
  // and first spelling: after Volume=1, putting VOLUME=2 leaves Volume=2. The result tells whether
  // anything changed.
  const auto [found, added] = IndexByFoldedName.try_emplace(FoldCase(entry.Name), Entries.size());
  if (added) {
    Entries.push_back(std::move(entry));
    return true;
  }
  Entry& old = Entries[found->second];
  if (old.Value == entry.Value) return false;
  old.Value = std::move(entry.Value);
  return true;
}

SettingsKey::SettingsKey(std::string path, FileLayer& files) : path_(std::move(path)), files_(files) {}

std::string SettingsKey::DefaultPath() { return JoinPath(ConfigFolder(), "orvane/settings"); }

// Call with mutex_ held. A file that cannot be read gives an empty table.
SettingsKey::Table& SettingsKey::LoadedTable() const {
  if (table_) return *table_;
  const std::string file = ReadWholeFile(path_).value_or("");
  table_.emplace();
  for (std::string_view content = file; !content.empty();) {
    const std::string_view line = content.substr(0, content.find('\n'));
    if (auto entry = ParseLine(line)) table_->Put(std::move(*entry));
    // The last line may have no line end: for "A=1" the step would be 4 with only 3 characters
    // left.
    content.remove_prefix(std::min(line.size() + 1, content.size()));
  }
  return *table_;
}

template <class T>
std::optional<T> SettingsKey::Read(std::string_view name) const {
  const std::lock_guard guard(mutex_);
  const Entry* entry = LoadedTable().Find(name);
  // A value of the other type counts as missing.
  if (!entry || !std::holds_alternative<T>(entry->Value)) return std::nullopt;
  return std::get<T>(entry->Value);
}

void SettingsKey::Write(Entry entry) {
  const std::lock_guard guard(mutex_);
  if (LoadedTable().Put(std::move(entry))) changed_ = true;
}

std::optional<std::int32_t> SettingsKey::ReadRegistryDword(std::string_view name) const {
  return Read<std::int32_t>(name);
}

std::optional<std::string> SettingsKey::ReadRegistryString(std::string_view name) const {
  return Read<std::string>(name);
}

void SettingsKey::WriteRegistryDword(std::string_view name, std::int32_t value) { Write({std::string(name), value}); }

void SettingsKey::WriteRegistryString(std::string_view name, std::string_view text) {
  Write({std::string(name), std::string(text)});
}

std::vector<Entry> SettingsKey::Values() const {
  const std::lock_guard guard(mutex_);
  return LoadedTable().Entries;
}

bool SettingsKey::Flush() {
  // Held throughout, so that two flushes cannot replace the file in the wrong order. mutex_ is let
  // go before the disk work, and readers need not wait for it.
  const std::lock_guard flushing(flush_mutex_);
  std::unique_lock guard(mutex_);
  // The mark is cleared before the file is written, so a Write that comes meanwhile sets it again
  // for the next Flush.
  if (!std::exchange(changed_, false)) return true;
  const std::string content = FormatEntries(table_->Entries);
  guard.unlock();

  if (MakeParentFolders(path_) && files_.ReplaceFile(path_, content)) return true;
  guard.lock();
  // The content did not reach the file, so the next Flush has to try again.
  changed_ = true;
  return false;
}

}  // namespace orvane
