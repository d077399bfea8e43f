#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/loading_marker.h"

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

  SettingsWriter(SettingsKey& key, LoadingMarker& marker, const Clock& clock, StatusMessages& messages)
      : key_(key), marker_(marker), clock_(clock), messages_(messages) {}

  /// At the end of a batch of changes. True when nothing is left unwritten.
  bool WriteNow();
  /// From the timer.
  void WriteWhenDue();

  /// While it lives, the files of these settings are named by the loading marker until each has loaded, so that one
  /// that stops the program is skipped at a later start (see LoadingMarker), and the timer writes nothing, so that
  /// what the loads change is written once, at the end of the batch. It costs a small write of the marker for each
  /// file, and nothing when every setting is empty.
  class LoadGuard {
   public:
    LoadGuard(const LoadGuard&) = delete;
    ~LoadGuard();

   private:
    friend class SettingsWriter;
    LoadGuard(SettingsWriter& writer, std::vector<LoadingMarker::Entry> loading);

    SettingsWriter& writer_;
    const std::vector<LoadingMarker::Entry> loading_;
  };
  [[nodiscard]] LoadGuard MarkWhileLoading(std::initializer_list<const FileSetting*> files);
  [[nodiscard]] LoadGuard MarkWhileLoading(const std::vector<const FileSetting*>& files);

 private:
  bool Write();

  SettingsKey& key_;
  LoadingMarker& marker_;
  const Clock& clock_;
  StatusMessages& messages_;
  std::int64_t last_write_ms_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::int64_t waiting_since_ms_ = 0;
  bool waiting_ = false;
  bool failure_told_ = false;
  int open_guards_ = 0;
};

}  // namespace orvane
