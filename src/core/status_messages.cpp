#include "core/status_messages.h"

#include <algorithm>
#include <utility>

#include "core/settings.h"
#include "core/translation.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxTextLength = 999;

}  // namespace

void StatusMessages::ShowStatusMessage(std::string_view key, std::string_view extra, MessageType type) {
  const StatusMessageEntry entry = table_.Find(key);
  if (settings_.SoundModes && !entry.Sound.empty()) sound_.PlaySoundResource(entry.Sound);
  if (!entry.IsShown) return;

  std::string text = translation_.TranslateText(key);
  if (!extra.empty()) text.append(" ").append(extra);
  QueueScreenMessage(entry.DisplayMs, text, type);
}

void StatusMessages::QueueScreenMessage(int display_ms, std::string_view text, MessageType type) {
  const std::int64_t now = clock_.Milliseconds();
  const ScopedLock guard(mutex_);
  // Unused places first, then the one queued longest ago; the first of equals.
  const auto oldest = std::min_element(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) {
    const bool a_used = a.Stage != State::Unused, b_used = b.Stage != State::Unused;
    return a_used != b_used ? b_used : a.QueuedMs < b.QueuedMs;
  });
  if (oldest->Stage == State::Shown) changed_ = true;
  *oldest = {std::string(FirstCharacters(text, kMaxTextLength)), type, display_ms, State::Queued, now};
}

bool StatusMessages::ClearMessages() { return ClearMatching(std::nullopt); }

bool StatusMessages::ClearMessages(MessageType type) { return ClearMatching(type); }

bool StatusMessages::ClearMatching(std::optional<MessageType> type) {
  const ScopedLock guard(mutex_);
  bool any_shown = false;
  for (StatusMessageSlot& slot : slots_) {
    if (slot.Stage != State::Shown || (type && slot.Type != *type)) continue;
    slot.Stage = State::Done;
    any_shown = changed_ = true;
  }
  return any_shown;
}

void StatusMessages::RepeatMessage() {
  const std::int64_t now = clock_.Milliseconds();
  const ScopedLock guard(mutex_);
  StatusMessageSlot* latest = nullptr;
  for (StatusMessageSlot& slot : slots_) {
    const bool hidden = slot.Stage == State::Done || slot.Stage == State::Queued;
    // Messages queued in the same millisecond fill the places in turn, so of equals the later place is the later.
    if (hidden && (!latest || slot.QueuedMs >= latest->QueuedMs)) latest = &slot;
  }
  if (!latest) return;
  latest->Stage = State::Queued;
  latest->QueuedMs = now;
}

void StatusMessages::BlockMessages(bool block) {
  const ScopedLock guard(mutex_);
  open_dialogs_ += block ? 1 : -1;
}

std::optional<std::vector<std::string>> StatusMessages::Update() {
  const std::int64_t now = clock_.Milliseconds();
  const ScopedLock guard(mutex_);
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
