// Synthesises the built-in sounds. Usage: make_sounds FOLDER

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Half of this, 11,025 Hz, is the highest pitch the samples can hold, and the harmonics must stay
// below it too: the third of a 1568 Hz note is at 4704 Hz.
constexpr int kSampleRate = 22050;
constexpr double kPeak = 0.8 * 32767;
/// Without it a note would start and end with a click.
constexpr double kRampSeconds = 0.005;

struct Timbre {
  /// Of the second and third harmonics, which carry through the noise of a cockpit.
  double Second;
  double Third;
  /// How often the loudness falls by 1/e over the note.
  double Decay;
};

// With a decay of 4 a note ends at e^-4, about 2% of its first loudness; with the 0.3 of kBeep it
// still ends at 74%.
constexpr Timbre kDrop{0, 0, 4};
constexpr Timbre kChime{0.35, 0.1, 3};
constexpr Timbre kBeep{0.1, 0.2, 0.3};
constexpr Timbre kBuzz{0.6, 0.5, 0.5};

struct Note {
  double Start;   // seconds
  double Length;  // seconds
  double FromHz;
  double ToHz;
};

struct Tune {
  const char* Name;
  Timbre Voice;
  std::vector<Note> Notes;
};

// What is switched on or achieved rises; what is switched off or wrong falls.
const Tune kTunes[] = {
    {"IDR_FAIL", kBuzz, {{0, 0.18, 392, 392}, {0.22, 0.36, 277, 262}}},
    {"IDR_INSERT", kChime, {{0, 0.16, 659, 659}, {0.1, 0.26, 988, 988}}},
    {"IDR_REMOVE", kChime, {{0, 0.16, 988, 988}, {0.1, 0.26, 659, 659}}},
    {"IDR_WAV_BEEPBWEEP", kBeep, {{0, 0.09, 880, 880}, {0.14, 0.22, 740, 1480}}},
    {"IDR_WAV_CLEAR", kChime, {{0, 0.4, 1319, 1319}}},
    {"IDR_WAV_DRIP", kDrop, {{0, 0.12, 700, 1900}}},
    {"IDR_WAV_GREEN", kChime, {{0, 0.2, 784, 784}, {0.11, 0.2, 988, 988}, {0.22, 0.36, 1175, 1175}}},
    {"IDR_WAV_RED",
     kBeep,
     {{0, 0.13, 1245, 1245}, {0.15, 0.13, 880, 880}, {0.3, 0.13, 1245, 1245}, {0.45, 0.2, 880, 880}}},
    {"IDR_WAV_TASKTURNPOINT",
     kChime,
     {{0, 0.18, 784, 784}, {0.13, 0.18, 1047, 1047}, {0.26, 0.18, 1319, 1319}, {0.39, 0.5, 1568, 1568}}},
};

// Adds the note to what is already there, so notes may overlap: the second one of IDR_INSERT
// begins at 0.1 s while the first lasts until 0.16 s. A gap between notes stays at zero.
void AddNote(std::vector<double>& samples, const Note& note, const Timbre& voice) {
  const auto first = static_cast<std::size_t>(note.Start * kSampleRate);
  const auto count = static_cast<std::size_t>(note.Length * kSampleRate);
  samples.resize(std::max(samples.size(), first + count));
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / kSampleRate, progress = time / note.Length;
    const double ramp = std::min({time / kRampSeconds, (note.Length - time) / kRampSeconds, 1.0});
    const double wave = std::sin(phase) + voice.Second * std::sin(2 * phase) + voice.Third * std::sin(3 * phase);
    samples[first + i] += wave * ramp * std::exp(-voice.Decay * progress);
    // The phase is summed up step by step because the pitch may glide. The sine of pitch times
    // time would sweep twice as far: from 700 to 1900 Hz it would end at 3100 Hz.
    phase += 2 * std::numbers::pi * std::lerp(note.FromHz, note.ToHz, progress) / kSampleRate;
  }
}

// Keeps the low `size` bytes. A negative sample arrives as its two's complement, so -2 in two
// bytes becomes FE FF.
std::string LittleEndian(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// The length leaves out the eight bytes of the tag and of itself. Chunks must start at even
// offsets and no padding is added here, so the content has to have an even size, as 16-bit samples
// do.
std::string Chunk(const char* tag, const std::string& content) {
  return tag + LittleEndian(content.size(), 4) + content;
}

/// A WAVE file of 16-bit samples on one channel.
std::string Record(const Tune& tune) {
  std::vector<double> samples;
  for (const Note& note : tune.Notes) AddNote(samples, note, tune.Voice);
  // The loudest swing to either side is scaled to kPeak, however many notes and harmonics add up.
  // The tune needs at least one audible note, or there is no peak to divide by.
  const auto [lowest, highest] = std::ranges::minmax(samples);
  const double gain = kPeak / std::max(-lowest, highest);
  std::string data;
  for (const double sample : samples) data += LittleEndian(std::lround(sample * gain), 2);

  constexpr int kPcm = 1, kChannels = 1, kSampleBytes = 2;
  const std::string format = LittleEndian(kPcm, 2) + LittleEndian(kChannels, 2) + LittleEndian(kSampleRate, 4) +
                             LittleEndian(kSampleRate * kSampleBytes, 4) + LittleEndian(kSampleBytes, 2) +
                             LittleEndian(8 * kSampleBytes, 2);
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: make_sounds FOLDER\n", stderr);
    return 2;
  }
  for (const Tune& tune : kTunes) {
    const std::string path = std::string(argv[1]) + '/' + tune.Name + ".wav";
    // The flush comes before the test, as an error on closing the file would go unnoticed in the
    // destructor.
    if (!(std::ofstream(path, std::ios::binary) << Record(tune) << std::flush)) {
      std::perror(path.c_str());
      return 1;
    }
  }
}
