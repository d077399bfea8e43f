/*
 * Chooses at most one spoken message for each set of derived values and sends it when it differs
 * from the previous choice. ChooseMessage tries the kinds in a fixed order and the first that
 * applies wins; the helpers above it turn numbers into sounds, digit by digit. Airspace warnings
 * take a separate path, from the listener to a beep, and send nothing to the vario.
 */
#include "instruments/voice_announcer.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/derived_data.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "core/units.h"
#include "glide/airspace/airspace_warnings.h"
#include "glide/task/task.h"
#include "instruments/devices.h"
#include "platform/sound.h"
#include "util/geometry.h"

namespace orvane {
namespace {

/// The numbers of the Vega's recorded sounds.
using Words = std::vector<int>;
constexpr int kPause = 0;
constexpr int kDistance = 41;
constexpr int kAbove = 55;
constexpr int kBelow = 56;
constexpr int kAttention = 64;
constexpr int kClimb = 72;
constexpr std::array kDigits = {20, 24, 27, 28, 29, 30, 31, 32, 33, 34};

struct VoiceAnnouncement {
  int Id;
  int RepeatSeconds;
  bool FirstFlag;
  bool SecondFlag;
};

constexpr VoiceAnnouncement kNewWaypoint{2, 30, true, false};
constexpr VoiceAnnouncement kClimbRate{4, 60, false, false};
constexpr VoiceAnnouncement kInSector{5, 60, false, false};
constexpr VoiceAnnouncement kApproach{6, 120, false, false};

// In the pilot's units.
constexpr double kAnnouncedDistance = 20;
constexpr double kAnnouncedAltitudeDifference = 100;

std::string Sentence(const VoiceAnnouncement& kind, const Words& words) {
  // The second flag stands before the repeat time, which goes out in milliseconds, and the first
  // flag after it. The sector message becomes "PDVMS,5,0,60000,0,64".
  std::string body =
      fmt::format("PDVMS,{},{:d},{},{:d}", kind.Id, kind.SecondFlag, kind.RepeatSeconds * 1000, kind.FirstFlag);
  for (const int word : words) body += fmt::format(",{}", word);
  return body;
}

// A value outside 0 to 9 is spoken as zero, so the index stays within the table.
int Digit(int value) { return value >= 0 && value < std::ssize(kDigits) ? kDigits[value] : kDigits[0]; }

Words WithTwoDigits(int word, int number) {
  // 17 gives the word, then 1 and 7; 7 gives a single digit without a leading zero.
  if (number >= 10) return {word, Digit(number / 10), Digit(number % 10)};
  return {word, Digit(number)};
}

Words ClimbWords(double rate) {
  // Tenths are cut off, not rounded: 2.37 gives 23, spoken as 72, 27, 28, that is climb, two,
  // three.
  const int tenths = TruncateToInt(rate * 10);
  Words words = WithTwoDigits(kClimb, tenths / 10);
  words.push_back(Digit(tenths % 10));
  return words;
}

Words AltitudeDifferenceWords(double difference) {
  // Whole hundreds only: 1234 gives 12 and so 55, 24, 0, 27, 0, with a pause after each digit. A
  // zero digit adds nothing, so 300 gives 55, 28, 0. The caller passes only differences above 100,
  // so `hundreds` is at least 1.
  const int hundreds = RoundToInt(std::abs(difference)) / 100;
  Words words{difference > 0 ? kAbove : kBelow};
  for (const int digit : {hundreds / 10, hundreds % 10}) {
    if (digit > 0) words.insert(words.end(), {Digit(digit), kPause});
  }
  return words;
}

}  // namespace

// `listener_` is the last member, so everything that OnAirspaceWarning uses exists before the list
// can call it.
VoiceAnnouncer::VoiceAnnouncer(const Settings& settings, const Units& units, const RunState& run, const Task& task,
                               AirspaceWarningList& warnings, Devices& devices, Sound& sound)
    : settings_(settings),
      units_(units),
      run_(run),
      task_(task),
      warnings_(warnings),
      devices_(devices),
      sound_(sound),
      listener_(warnings.AddAirspaceWarningListener(
          [this](AirspaceWarningEvent event, const AirspaceWarning*) { OnAirspaceWarning(event); })) {}

// The listener holds `this`, so it must not outlive the object.
VoiceAnnouncer::~VoiceAnnouncer() { warnings_.RemoveAirspaceWarningListener(listener_); }

void VoiceAnnouncer::UpdateVoiceAnnouncer(const DerivedData& derived) {
  // An empty choice is remembered too, so a message that returns after a silence is sent again.
  const std::string message = ChooseMessage(derived);
  // The Vega does the repeating itself, at the interval that the message names.
  if (std::exchange(last_message_, message) != message && !message.empty()) devices_.SendToVario(message);
}

std::string VoiceAnnouncer::ChooseMessage(const DerivedData& derived) {
  std::optional<int> task_point;
  {
    const auto task_data = task_.Lock();
    task_point = task_data.State().ActiveTaskPoint;
  }

  // The exchange makes this message last for one call, after which the kinds below get their turn.
  // While the setting is off, `announced_task_point_` stays as it was.
  if (settings_.VoiceNewWaypoint && std::exchange(announced_task_point_, task_point) != task_point) {
    return Sentence(kNewWaypoint, {kAttention});
  }
  // Only a positive average is spoken, as the digits cannot express a sign.
  if (settings_.VoiceClimbRate && derived.Circling && derived.Average30s > 0) {
    return Sentence(kClimbRate, ClimbWords(derived.Average30s * units_.LiftFactor()));
  }
  if (settings_.VoiceInSector && derived.InSector) return Sentence(kInSector, {kAttention});
  if (derived.Circling || !task_point) return {};

  const double distance = derived.WaypointDistance * units_.DistanceFactor();
  // Near the waypoint the altitude difference is not considered, even when the distance is not to
  // be spoken.
  if (distance < kAnnouncedDistance) {
    return settings_.VoiceWaypointDistance ? Sentence(kApproach, WithTwoDigits(kDistance, RoundToInt(distance))) : "";
  }
  const double difference = units_.AltitudeToUser(derived.TaskAltitudeDifference);
  if (settings_.VoiceTaskAltitudeDifference && derived.FinalGlide &&
      std::abs(difference) > kAnnouncedAltitudeDifference) {
    // Shares its kind, and so its number and interval, with the distance message.
    return Sentence(kApproach, AltitudeDifferenceWords(difference));
  }
  return {};
}

void VoiceAnnouncer::OnAirspaceWarning(AirspaceWarningEvent event) {
  if (!run_.IsRunning()) return;
  // This only arms the beep: a pass that adds three warnings beeps once, when it finishes. Events
  // that come before the program is running do not arm it.
  if (event == AirspaceWarningEvent::Added || event == AirspaceWarningEvent::Raised) beep_armed_ = true;
  if (event == AirspaceWarningEvent::PassFinished && beep_armed_.Exchange(false)) sound_.PlayWarningBeep();
}

}  // namespace orvane
