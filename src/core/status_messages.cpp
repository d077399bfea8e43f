#include "core/status_messages.h"

#include <algorithm>
#include <utility>

#include "core/settings.h"
#include "core/text.h"
#include "core/translation.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace orvane {
namespace {

constexpr std::size_t kSlots = 20;
constexpr std::size_t kMaxTextLength = 999;

}  // namespace

void StatusMessages::ShowStatusMessage(std::string_view key, std::string_view extra) {
  const StatusMessageEntry entry = table_.Find(key);
  if (settings_.SoundModes && !entry.Sound.empty()) sound_.PlaySoundResource(entry.Sound);
  if (!entry.IsShown) return;

  std::string text = translation_.TranslateText(key);
  if (!extra.empty()) text.append(" ").append(extra);
  QueueScreenMessage(entry.DisplayMs, text);
}

void StatusMessages::QueueScreenMessage(int display_ms, std::string_view text) {
  const std::lock_guard guard(mutex_);
  if (slots_.size() == kSlots) {
    slots_.erase(slots_.begin());
    changed_ = true;
  }
  slots_.push_back({std::string(FirstCharacters(text, kMaxTextLength)), display_ms});
}

bool StatusMessages::ClearMessages() {
  const std::lock_guard guard(mutex_);
  bool any_shown = false;
  for (StatusMessageSlot& slot : slots_) {
    if (slot.Stage != State::Shown) continue;
    slot.Stage = State::Done;
    any_shown = changed_ = true;
  }
  return any_shown;
}

void StatusMessages::RepeatMessage() {
  const std::lock_guard guard(mutex_);
  const auto latest =
      std::find_if(slots_.rbegin(), slots_.rend(), [](const auto& slot) { return slot.Stage == State::Done; });
  if (latest == slots_.rend()) return;
  latest->Stage = State::Queued;
  std::rotate(slots_.rbegin(), latest, latest + 1);
}

void StatusMessages::BlockMessages(bool block) {
  const std::lock_guard guard(mutex_);
  open_dialogs_ += block ? 1 : -1;
}

std::optional<std::vector<std::string>> StatusMessages::Update() {
  const std::int64_t now = clock_.Milliseconds();
  const std::lock_guard guard(mutex_);
  if (open_dialogs_ > 0) return std::nullopt;

  std::vector<std::string> shown;
  for (StatusMessageSlot& slot : slots_) {
    if (slot.Stage == State::Queued) {
      slot.Stage = State::Shown;
      slot.EndMs = now + slot.DisplayMs;
      changed_ = true;
    } else if (slot.Stage == State::Shown && now >= slot.EndMs) {
      slot.Stage = State::Done;
      changed_ = true;
    }
    if (slot.Stage == State::Shown) shown.push_back(slot.Text);
  }
  if (!std::exchange(changed_, false)) return std::nullopt;
  return shown;
}

}  // namespace orvane
