#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/files.h"
#include "platform/lock_order.h"

namespace orvane {

class DataFolder;
class LoadingMarker;
class NumberSetting;
class SettingsKey;

/// How a stored number becomes a setting's value.
struct SettingRule {
  enum class Coding { Plain, Tenths, Low16Bits, SecondsOfDay };
  static constexpr int kUnlimited = std::numeric_limits<int>::max();

  /// A stored number outside these limits gives the default, or what `Else` names.
  constexpr SettingRule Within(int min, int max) const {
    SettingRule rule = *this;
    rule.Min = min;
    rule.Max = max;
    return rule;
  }
  template <typename Enum>
  constexpr SettingRule UpTo(Enum last) const {
    return Within(0, static_cast<int>(last));
  }
  constexpr SettingRule AtLeast(int min) const { return Within(min, kUnlimited); }
  constexpr SettingRule Else(double fallback) const {
    SettingRule rule = *this;
    rule.Fallback = fallback;
    return rule;
  }
  /// A stored number outside the limits leaves the setting as it was.
  constexpr SettingRule ElseUnchanged() const {
    SettingRule rule = *this;
    rule.OutOfRangeUnchanged = true;
    return rule;
  }
  /// The value before the key is first read, where that is not the default.
  constexpr SettingRule BuiltIn(double value) const {
    SettingRule rule = *this;
    rule.BuiltInValue = value;
    return rule;
  }
  constexpr SettingRule As(Coding coding) const {
    SettingRule rule = *this;
    rule.Stored = coding;
    return rule;
  }

  /// The two kinds of flag.
  constexpr SettingRule OnlyOne() const { return Within(0, 1).Else(0); }
  constexpr SettingRule NonZero() const { return Within(0, 1).Else(1); }

  double Default = 0;
  bool IsKept = false;
  Coding Stored = Coding::Plain;
  int Min = -kUnlimited - 1;
  int Max = kUnlimited;
  double Fallback = Default;
  bool OutOfRangeUnchanged = false;
  std::optional<double> BuiltInValue;
};

/// The files named by settings that a load could not use, each with why, until the pilot has been told. Thread-safe.
class UnusableFiles {
 public:
  void Note(std::string_view path, std::string_view why);
  /// A file that a reader taking at most `largest` bytes could not use, with why (see WhyUnusable).
  void NoteFailedLoad(std::string_view path, std::uint64_t largest = kLargestFileReadWhole);
  /// The same for a member of the map archive, which is noted only when it is there: a map need not hold every kind
  /// of file.
  void NoteFailedMember(std::string_view path, std::uint64_t largest = kLargestFileReadWhole);
  /// A file that is skipped once, since the program stopped twice while it loaded (see LoadingMarker).
  void NoteSkippedOnce(std::string_view path);
  /// One line for each file since the last call, and empty when there is none.
  std::string TakeReport();

 private:
  PrivateMutex mutex_{"unusable files"};
  std::string report_ GUARDED_BY(mutex_);
};

/// The base of a struct of settings: each member enters itself here when it is constructed.
class SettingGroup {
 public:
  SettingGroup(SettingsKey& key, const DataFolder& folder, LoadingMarker& loading)
      : key_(key), folder_(folder), loading_(loading) {}
  SettingGroup(const SettingGroup&) = delete;

  SettingsKey& Key() const { return key_; }
  const DataFolder& Folder() const { return folder_; }
  const std::vector<NumberSetting*>& Numbers() const { return numbers_; }
  UnusableFiles& Unusable() const { return unusable_; }
  LoadingMarker& Loading() const { return loading_; }

 protected:
  /// A setting that goes back to this value whenever the key lacks it.
  template <typename T>
  static constexpr SettingRule Default(T value) {
    return {static_cast<double>(value), false};
  }

  /// A setting that starts with this value, and stays as it is whenever the key lacks it.
  template <typename T>
  static constexpr SettingRule Kept(T value) {
    return {static_cast<double>(value), true};
  }

 private:
  friend class NumberSetting;

  SettingsKey& key_;
  const DataFolder& folder_;
  LoadingMarker& loading_;
  std::vector<NumberSetting*> numbers_;
  mutable UnusableFiles unusable_;
};

/// A setting of any numeric type, seen as a plain number; this is what tables of settings hold. Thread-safe.
class NumberSetting {
 public:
  NumberSetting(SettingGroup* group, std::string_view name, const SettingRule& rule);

  const std::string& Name() const { return name_; }
  double Number() const { return value_.load(std::memory_order_relaxed); }
  /// For this run only.
  void SetNumber(double value) { value_.store(value, std::memory_order_relaxed); }

  /// What it is when nothing has set it.
  double DefaultNumber() const { return rule_.Default; }
  /// What `Load` would make it: the value of the next start.
  double StoredNumber() const;
  /// For the next start only.
  void StoreNumber(double value) const;

  void Load() { SetNumber(StoredNumber()); }
  void Save() const { StoreNumber(Number()); }

 private:
  SettingsKey& key_;
  const std::string name_;
  const SettingRule rule_;
  std::atomic<double> value_;
};

/// Reads like a `T`. Assigning changes it for this run; `Save` writes the key as well.
template <typename T>
class Setting : public NumberSetting {
 public:
  using NumberSetting::NumberSetting;
  using NumberSetting::Save;

  T Get() const { return static_cast<T>(static_cast<std::conditional_t<std::is_enum_v<T>, int, T>>(Number())); }
  operator T() const { return Get(); }

  Setting& operator=(T value) {
    SetNumber(static_cast<double>(value));
    return *this;
  }

  void Save(T value) {
    *this = value;
    Save();
  }
};

/// A text that lives in the key alone; it is empty when missing. Thread-safe.
class TextSetting {
 public:
  /// What is read is cut to `max_length` characters.
  TextSetting(SettingGroup* group, std::string_view name, std::size_t max_length)
      : group_(*group), name_(name), max_length_(max_length) {}

  std::string_view Name() const { return name_; }
  std::string Get() const;
  void Save(std::string_view text) const;
  void SaveIfMissing(std::string_view text) const;

 protected:
  const SettingGroup& group_;

 private:
  std::string_view name_;
  std::size_t max_length_;
};

/// The name of a file, stored with a marker in place of the data folder.
class FileSetting : public TextSetting {
 public:
  FileSetting(SettingGroup* group, std::string_view name) : TextSetting(group, name, std::string::npos) {}

  std::string Path() const;
  void SavePath(std::string_view path) const;

  /// Calls `load` with the path, and returns its result; a file that fails keeps its setting, and is noted in
  /// `Unusable` with why. An empty setting stands for `when_empty`, which it names once that has loaded; with no such
  /// file `load` is given the empty path. A file that was loading when the last two runs stopped (see
  /// SettingsWriter::MarkWhileLoading) is skipped once, as though the setting were empty, and is noted too.
  /// `largest` is the most that `load` reads of a file, for saying that one is too big.
  bool Load(const std::function<bool(const std::string& path)>& load, std::string_view when_empty = {},
            std::uint64_t largest = kLargestFileReadWhole) const;

  /// For a file that several loads read, as the map archive is read by those of the files that fall back on its
  /// members: decides, as Load does, whether it is skipped once, and notes it if so. Until the next call, PathInUse
  /// then gives nothing. Call it within a batch (SettingsWriter::MarkWhileLoading) that names the file, so that the
  /// loading marker names it until the end of the batch.
  void BeginLoads() const;
  /// Path(), or nothing while the file is skipped (see BeginLoads).
  std::string PathInUse() const { return skipped_ ? std::string() : Path(); }

 private:
  mutable std::atomic<bool> skipped_ = false;
};

}  // namespace orvane
