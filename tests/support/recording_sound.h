#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound.h"

namespace orvane {

/// Notes what would have been heard.
class RecordingSound : public Sound {
 public:
  static constexpr char kWarningBeep[] = "warning beep";

  bool PlaySoundResource(const std::string& name) override {
    std::lock_guard lock(mutex_);
    played_.push_back(name);
    return true;
  }
  void PlayWarningBeep() override { PlaySoundResource(kWarningBeep); }

  /// The names played since the last call.
  std::vector<std::string> TakePlayed() {
    std::lock_guard lock(mutex_);
    return std::exchange(played_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> played_;
};

}  // namespace orvane
