#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/status_table.h"
#include "platform/lock_order.h"

namespace orvane {

class Clock;
class Sound;
class Translation;
struct Settings;

/// What a message is about, so that clearing one kind leaves the others on the screen.
enum class MessageType { General, Airspace };

/// The short messages that appear over the map: those waiting, those shown and those that can be repeated.
/// Thread-safe.
class StatusMessages {
 public:
  StatusMessages(const Settings& settings, const Translation& translation, const Clock& clock, Sound& sound)
      : settings_(settings), translation_(translation), clock_(clock), sound_(sound) {}

  /// To be changed only before other threads start.
  StatusTable& Table() { return table_; }

  /// Plays the key's sound and queues its translation, followed by a blank and the extra text.
  void ShowStatusMessage(std::string_view key, std::string_view extra = {}, MessageType type = MessageType::General);

  /// Queues a text as it is, in place of the oldest of the 20 messages kept. Its time starts when it is first shown.
  void QueueScreenMessage(int display_ms, std::string_view text, MessageType type = MessageType::General);

  /// Ends the messages that are shown, of every type. False when there were none.
  bool ClearMessages();

  /// Ends the messages of one type that are shown. False when there were none.
  bool ClearMessages(MessageType type);

  /// Queues the message that was last queued of those not shown, once more, whatever its type.
  void RepeatMessage();

  /// Counts the open modal dialogs; while there is one, messages wait.
  void BlockMessages(bool block);

  /// The timer's step: starts and ends messages. When that changes what is shown, returns all that is, in the order
  /// of their places among the 20, which is not always the order they came in.
  std::optional<std::vector<std::string>> Update();

 private:
  enum class State { Unused, Queued, Shown, Done };

  struct StatusMessageSlot {
    std::string Text;
    MessageType Type = MessageType::General;
    int DisplayMs = 0;
    State Stage = State::Unused;
    std::int64_t QueuedMs = 0;
    std::int64_t EndMs = 0;
  };

  const Settings& settings_;
  const Translation& translation_;
  const Clock& clock_;
  Sound& sound_;
  StatusTable table_;

  bool ClearMatching(std::optional<MessageType> type);

  PrivateMutex mutex_{"status messages"};
  std::array<StatusMessageSlot, 20> slots_ GUARDED_BY(mutex_);
  int open_dialogs_ GUARDED_BY(mutex_) = 0;
  bool changed_ GUARDED_BY(mutex_) = false;
};

}  // namespace orvane
