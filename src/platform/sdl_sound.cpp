/*
 * Plays one sound at a time on a thread of its own. PlaySoundResource loads the bytes on the
 * caller's thread and leaves them in `next_`; the player takes them from there, converts them to
 * the device's format and queues them. A newer sound replaces one still waiting and cuts off one
 * that is playing. The mutex guards only the hand-over, so callers never wait for the device.
 */
#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/files.h"
#include "platform/library.h"
#include "platform/lock_order.h"
#include "platform/resources.h"
#include "platform/sound.h"

namespace orvane {
namespace {

constexpr char kWarningSound[] = "IDR_WAV_RED";
constexpr std::size_t kLargestFile = 16 << 20;
constexpr SDL_AudioSpec kDeviceFormat{.freq = 44100, .format = AUDIO_S16SYS, .channels = 1, .samples = 1024};

/// The samples of a WAVE file in the device's format; none when it is not such a file.
std::string Decode(const std::string& wave) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  // The 1 has SDL close the reader, whether or not loading succeeds.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1, &format, &samples, &size)) {
    return {};
  }
  std::string converted;
  if (SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq, kDeviceFormat.format,
                                                   kDeviceFormat.channels, kDeviceFormat.freq)) {
    SDL_AudioStreamPut(stream, samples, static_cast<int>(size));
    // The stream holds back some samples for resampling; without the flush the end of the sound
    // would be missing.
    SDL_AudioStreamFlush(stream);
    // The size can be asked only now. One second of 8-bit mono at 22050 Hz comes in as 22050 bytes
    // and leaves as about 88200.
    converted.resize(SDL_AudioStreamAvailable(stream));
    SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
    SDL_FreeAudioStream(stream);
  }
  SDL_FreeWAV(samples);
  return converted;
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the sound library prints eight lines of its own at every start.
void QuietenAlsa() {
  const std::optional<Library> alsa = Library::Load("libasound.so.2");
  if (!alsa) return;
  using Handler = void(const char*, int, const char*, int, const char*, ...);
  // Looked up at run time, so the program also starts where this library is not installed.
  if (auto* set_handler = alsa->Find<int(Handler*)>("snd_lib_error_set_handler")) set_handler(&IgnoreAlsaMessage);
}

void SaySilent() { fmt::print(stderr, "Orvane: there is no sound device, so it runs silent\n"); }

std::optional<std::string> Load(const std::string& name) {
  // "IDR_WAV_RED" is looked up as the resource "IDR_WAV_RED.wav"; a name that already contains
  // ".wav" is taken for a file.
  if (name.find(".wav") == std::string::npos) {
    const auto built_in = FindResource(name + ".wav");
    return built_in ? std::optional(std::string(*built_in)) : std::nullopt;
  }
  const std::optional<File> file = File::Open(name);
  // The size is checked before the file is read into memory.
  return file && file->Size() <= kLargestFile ? ReadWholeFile(name) : std::nullopt;
}

/// Opening a sound device can take seconds, and callers may hold locks, so a thread of its own does the playing.
class SdlSound final : public Sound {
 public:
  ~SdlSound() override {
    {
      // The lock must be released before the join, because the player needs it to see the flag.
      ScopedLock lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_one();
    player_.join();
  }

  bool PlaySoundResource(const std::string& name) override {
    std::optional<std::string> wave = Load(name);
    // Only the start is checked here. True means that the sound was handed over, not that it could
    // be decoded or heard.
    if (!wave || !wave->starts_with("RIFF")) return false;
    ScopedLock lock(mutex_);
    next_ = std::move(wave);
    changed_.notify_one();
    return true;
  }

  void PlayWarningBeep() override { PlaySoundResource(kWarningSound); }

 private:
  /// Nothing when it is time to stop.
  std::optional<std::string> AwaitSound() {
    UniqueLock lock(mutex_);
    changed_.wait(lock, [this]() REQUIRES(mutex_) { return stopping_ || next_; });
    // Stopping wins over a sound that is still waiting.
    return stopping_ ? std::nullopt : std::exchange(next_, std::nullopt);
  }

  void Play() {
    // Waits for the first sound before touching the device, so a run without sounds never opens
    // it.
    std::optional<std::string> wave = AwaitSound();
    if (!wave) return;
    QuietenAlsa();
    // Unlike SDL_InitSubSystem, this shares nothing with the main thread's video.
    if (SDL_AudioInit(nullptr) != 0) return SaySilent();
    // The last 0 allows no deviation from the format, so SDL adapts to the hardware itself and
    // Decode's output always fits.
    if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &kDeviceFormat, nullptr, 0)) {
      // SDL opens devices paused.
      SDL_PauseAudioDevice(device, 0);
      for (; wave; wave = AwaitSound()) {
        const std::string samples = Decode(*wave);
        // Drops what is left of the previous sound. One that cannot be decoded has no samples and
        // so leaves silence.
        SDL_ClearQueuedAudio(device);
        SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size()));
      }
      SDL_CloseAudioDevice(device);
    } else {
      SaySilent();
    }
    SDL_AudioQuit();
  }

  PrivateMutex mutex_{"sound player"};
  std::condition_variable_any changed_;
  std::optional<std::string> next_ GUARDED_BY(mutex_);
  bool stopping_ GUARDED_BY(mutex_) = false;
  // Declared last, because the thread starts during construction and uses the members above at
  // once.
  std::thread player_{[this] {
    Play();
    // SDL frees its per-thread data by itself only for threads that it has created.
    SDL_TLSCleanup();
  }};
};

}  // namespace

std::unique_ptr<Sound> MakeSystemSound() { return std::make_unique<SdlSound>(); }

}  // namespace orvane
