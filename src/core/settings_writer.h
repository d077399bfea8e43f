#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

class Clock;
class FileSetting;
class SettingsKey;
class StatusMessages;

/// When the settings key reaches its file. Each write replaces and syncs the whole file on what is often a flash card,
/// so changes are written in batches: at the end of one (the start-up, a settings change, the program), or from the
/// timer once they have waited a second, and from the timer never sooner than a second after the last write. When the
/// file cannot be written the pilot is told, once until a write succeeds again. Main thread.
class SettingsWriter {
 public:
  static constexpr std::int64_t kWriteDelayMs = 1000;

  SettingsWriter(SettingsKey& key, const Clock& clock, StatusMessages& messages)
      : key_(key), clock_(clock), messages_(messages) {}

  /// At the end of a batch of changes. True when nothing is left unwritten.
  bool WriteNow();
  /// From the timer.
  void WriteWhenDue();

  /// While it lives, the settings of the files that are about to load are blank in the file, so that a file that
  /// stops the program is skipped at the next start; the timer writes nothing meanwhile. It costs one write, and none
  /// when every setting is empty.
  class LoadGuard {
   public:
    LoadGuard(const LoadGuard&) = delete;
    ~LoadGuard() { --writer_.open_guards_; }

   private:
    friend class SettingsWriter;
    explicit LoadGuard(SettingsWriter& writer) : writer_(writer) { ++writer_.open_guards_; }

    SettingsWriter& writer_;
  };
  [[nodiscard]] LoadGuard BlankWhileLoading(std::initializer_list<const FileSetting*> files);
  [[nodiscard]] LoadGuard BlankWhileLoading(const std::vector<const FileSetting*>& files);

 private:
  bool Write();

  SettingsKey& key_;
  const Clock& clock_;
  StatusMessages& messages_;
  std::int64_t last_write_ms_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::int64_t waiting_since_ms_ = 0;
  bool waiting_ = false;
  bool failure_told_ = false;
  int open_guards_ = 0;
};

}  // namespace orvane
