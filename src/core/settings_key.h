#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/settings_table.h"
#include "platform/files.h"
#include "platform/lock_order.h"

namespace orvane {

/// The named numbers and texts that outlast a run, kept in one text file.
///
/// Thread-safe. Writes change only memory, so that no thread waits for the disk; Flush stores them. The file is read
/// at the first access, a piece at a time. One that is there but cannot be read whole, or is longer than
/// kLargestFileReadWhole, counts as empty, and a file of lines far shorter than real ones, whose names would take more
/// than twice its size, is read only that far. Neither is ever written over: Flush fails, so that what the file holds
/// waits for a run that can read it. Names are matched without regard to case, and a name holds a number or a text,
/// not both.
class SettingsKey {
 public:
  struct Entry {
    std::string Name;
    std::variant<std::int32_t, std::string> Value;

    bool operator==(const Entry&) const = default;
  };
  using EntryView = SettingsTable::EntryView;

  /// The file is written through `files`.
  explicit SettingsKey(std::string path, FileLayer& files = PlainFiles());

  /// The settings file of the user who runs the program.
  static std::string DefaultPath();
  const std::string& Path() const { return path_; }

  std::optional<std::int32_t> ReadRegistryDword(std::string_view name) const;
  std::optional<std::string> ReadRegistryString(std::string_view name) const;
  void WriteRegistryDword(std::string_view name, std::int32_t value);
  void WriteRegistryBool(std::string_view name, bool flag) { WriteRegistryDword(name, flag ? 1 : 0); }
  void WriteRegistryString(std::string_view name, std::string_view text);

  /// Makes room for this many more names at once, as before a large import.
  void Reserve(std::size_t more_names);
  /// About what the names and values take in memory.
  std::size_t BytesHeld() const;

  /// In the order in which the names were first written.
  std::vector<Entry> Values() const;
  /// The same, one at a time and without copies, for a key of many names. `visit` runs under the key's lock, so it
  /// must not call the key.
  void ForEachValue(const std::function<void(const EntryView&)>& visit) const;

  /// Replaces the file atomically if anything has changed, making its folder when needed. After a failure the next
  /// call tries again. Fails at once when the file was not read whole.
  bool Flush();
  /// Whether something has changed since the last Flush that succeeded.
  bool HasUnsavedChanges() const;
  /// Whether Flush leaves the file as it is because it could not be read whole.
  bool KeepsItsFile() const;

 private:
  SettingsTable& LoadedTable() const REQUIRES(mutex_);
  /// A copy, made under the lock.
  template <class T>
  std::optional<T> Read(std::string_view name) const EXCLUDES(mutex_);
  void Write(std::string_view name, SettingsTable::ValueView value) EXCLUDES(mutex_);

  const std::string path_;
  FileLayer& files_;
  PrivateMutex flush_mutex_{"settings key flush"};  // Keeps flushes in order; taken before mutex_.
  mutable PrivateMutex mutex_{"settings key", 1};
  mutable std::optional<SettingsTable> table_ GUARDED_BY(mutex_);
  bool changed_ GUARDED_BY(mutex_) = false;
  mutable bool file_not_whole_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane
