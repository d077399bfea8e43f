/*
 * Converts between what the settings key stores and the numbers, texts and file paths that the
 * program uses. Numbers are decoded and encoded by their rule and then held in memory, while texts
 * and paths are read from the key at each call. Loading a file first asks the loading marker
 * whether to skip it, and files that were skipped or failed gather in a report until it is taken.
 */
#include "core/setting.h"

#include <utility>

#include "core/data_folder.h"
#include "core/loading_marker.h"
#include "core/settings_key.h"
#include "util/archive.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

using Coding = SettingRule::Coding;

constexpr int kSecondsPerDay = 86400;

/// Nothing when the setting is to stay as it is.
std::optional<double> Decode(std::int32_t stored, const SettingRule& rule) {
  // Comes before the range check, so that 65535 is tested as -1.
  if (rule.Stored == Coding::Low16Bits) stored = static_cast<std::int16_t>(stored);
  // The limits are in stored units but the fallback is a finished value: with Tenths, a Max of 50
  // admits 5.0, and a fallback of 5 means 5.0.
  if (stored < rule.Min || stored > rule.Max) {
    if (rule.OutOfRangeUnchanged) return std::nullopt;
    return rule.Fallback;
  }
  if (rule.Stored == Coding::Tenths) return stored / 10.0;
  // The later half of the day stands for negative times: 82800 gives -3600, while 43200 stays
  // positive.
  if (rule.Stored == Coding::SecondsOfDay && stored > kSecondsPerDay / 2) return stored - kSecondsPerDay;
  return stored;
}

std::int32_t Encode(double value, const SettingRule& rule) {
  if (rule.Stored == Coding::Tenths) value *= 10;
  if (rule.Stored == Coding::SecondsOfDay && value < 0) value += kSecondsPerDay;
  return RoundToInt(value);
}

}  // namespace

NumberSetting::NumberSetting(SettingGroup* group, std::string_view name, const SettingRule& rule)
    : key_(group->Key()), name_(name), rule_(rule), value_(rule.BuiltInValue.value_or(rule.Default)) {
  // The group keeps this address, so the setting must not go before the group's last use of it.
  group->numbers_.push_back(this);
}

double NumberSetting::StoredNumber() const {
  if (const auto stored = key_.ReadRegistryDword(name_)) return Decode(*stored, rule_).value_or(Number());
  return rule_.IsKept ? Number() : rule_.Default;
}

void NumberSetting::StoreNumber(double value) const { key_.WriteRegistryDword(name_, Encode(value, rule_)); }

std::string TextSetting::Get() const {
  return std::string(FirstCharacters(group_.Key().ReadRegistryString(name_).value_or(""), max_length_));
}

void TextSetting::Save(std::string_view text) const { group_.Key().WriteRegistryString(name_, text); }

void TextSetting::SaveIfMissing(std::string_view text) const {
  if (!group_.Key().ReadRegistryString(name_)) Save(text);
}

std::string FileSetting::Path() const { return group_.Folder().ExpandDataPath(Get()); }

void FileSetting::SavePath(std::string_view path) const { Save(group_.Folder().ContractDataPath(path)); }

bool FileSetting::Load(const std::function<bool(const std::string& path)>& load, std::string_view when_empty,
                       std::uint64_t largest) const {
  const std::string chosen = Path();
  if (!chosen.empty() && group_.Loading().SkipsOnce(Name(), chosen)) {
    group_.Unusable().NoteSkippedOnce(chosen);
    // Returns without saving, so the chosen file stays in the setting.
    return load(std::string(when_empty));
  }
  const std::string path = chosen.empty() ? std::string(when_empty) : chosen;
  const bool loaded = load(path);
  // A failed load is taken off too, since it returned and so did not stop the program.
  if (!chosen.empty()) group_.Loading().Loaded({{std::string(Name()), chosen}});
  // In the stored form, which names a file of the data folder wherever that folder is.
  if (!path.empty()) SavePath(loaded ? path : chosen);
  if (!loaded && !chosen.empty()) group_.Unusable().NoteFailedLoad(chosen, largest);
  return loaded;
}

void FileSetting::BeginLoads() const {
  const std::string chosen = Path();
  // SkipsOnce says yes only once, so the answer is kept for PathInUse.
  skipped_ = !chosen.empty() && group_.Loading().SkipsOnce(Name(), chosen);
  if (skipped_) group_.Unusable().NoteSkippedOnce(chosen);
}

void UnusableFiles::Note(std::string_view path, std::string_view why) {
  const ScopedLock guard(mutex_);
  report_.append(path).append(": ").append(why).append("\r\n");
}

void UnusableFiles::NoteFailedLoad(std::string_view path, std::uint64_t largest) {
  // The reason is worked out before Note takes the mutex.
  Note(path, WhyUnusable(path, largest));
}

void UnusableFiles::NoteFailedMember(std::string_view path, std::uint64_t largest) {
  if (path.empty() || !ArchiveFile::Open(path)) return;
  NoteFailedLoad(path, largest);
}

void UnusableFiles::NoteSkippedOnce(std::string_view path) {
  Note(path, "skipped once, since the program stopped twice while loading it");
}

std::string UnusableFiles::TakeReport() {
  const ScopedLock guard(mutex_);
  // Taking and emptying under one lock loses no note from another thread.
  return std::exchange(report_, {});
}

}  // namespace orvane
