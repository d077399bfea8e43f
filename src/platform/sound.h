#pragma once

#include <memory>
#include <string>

namespace orvane {

/// The loudspeaker. Thread-safe. Calls return at once, and a new sound cuts off the one that is playing.
class Sound {
 public:
  virtual ~Sound() = default;

  /// A name that contains ".wav" is a file, and any other a built-in sound such as "IDR_WAV_DRIP".
  /// False when there is no such sound.
  virtual bool PlaySoundResource(const std::string& name) = 0;

  virtual void PlayWarningBeep() = 0;
};

/// The machine's sound device, opened by the first sound. Without one it is silent.
std::unique_ptr<Sound> MakeSystemSound();

}  // namespace orvane
