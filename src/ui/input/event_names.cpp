/*
 * Turns the names in an input-event file into key codes, glide-computer events and instrument
 * event numbers by searching fixed tables. Keys carry their code in the table, glide-computer
 * events take their value from their position in it, and instrument names are put together from
 * the switch tables during the search. Matching is exact, and a name that is not found gives
 * nullopt.
 */
#include "ui/input/event_names.h"

#include <algorithm>
#include <string>

#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

struct NamedKey {
  std::string_view Name;
  KeyCode Key;
};

// clang-format off
constexpr NamedKey kKeys[] = {
    {"APP1", '1'}, {"APP2", '2'}, {"APP3", '3'}, {"APP4", '4'}, {"APP5", '5'}, {"APP6", '6'},
    {"F1", FunctionKey(1)}, {"F2", FunctionKey(2)}, {"F3", FunctionKey(3)}, {"F4", FunctionKey(4)},
    {"F5", FunctionKey(5)}, {"F6", FunctionKey(6)}, {"F7", FunctionKey(7)}, {"F8", FunctionKey(8)},
    {"F9", FunctionKey(9)}, {"F10", FunctionKey(10)},
    {"LEFT", kKeyLeft}, {"UP", kKeyUp}, {"RIGHT", kKeyRight}, {"DOWN", kKeyDown},
    {"RETURN", kKeyReturn}, {"ESCAPE", kKeyEscape},
};

// FindGlideComputerEvent casts the position in this table to the event, so the order must be that
// of the enumeration. The assertion below checks only the count: two swapped names would still
// compile.
constexpr std::string_view kGlideComputerEvents[] = {
    "AIRSPACE_ENTER", "AIRSPACE_LEAVE", "COMMPORT_RESTART", "FLARM_NOTRAFFIC", "FLARM_TRAFFIC",
    "FLIGHTMODE_CLIMB", "FLIGHTMODE_CRUISE", "FLIGHTMODE_FINALGLIDE", "FLIGHTMODE_FINALGLIDE_TERRAIN",
    "FLIGHTMODE_FINALGLIDE_ABOVE", "FLIGHTMODE_FINALGLIDE_BELOW", "GPS_CONNECTION_WAIT", "GPS_FIX_WAIT", "HEIGHT_MAX",
    "LANDING", "STARTUP_REAL", "STARTUP_SIMULATOR", "TAKEOFF", "TASK_NEXTWAYPOINT", "TASK_START", "TASK_FINISH",
    "TEAM_POS_REACHED", "ARM_READY",
};

constexpr std::string_view kSwitchInputs[] = {
    "FLAP_POS", "FLAP_ZERO", "FLAP_NEG", "SC", "GEAR_RETRACTED", "GEAR_EXTENDED", "AIRBRAKENOTLOCKED", "AUX", "ACK",
    "REP", "CIRCLING_PDA", "CIRCLING_FLARM", "FLYING", "NOTFLYING", "PDA_CONNECTED", "VELOCITY_MANOEUVERING",
    "VELOCITY_FLAP", "VELOCITY_AIRBRAKE", "VELOCITY_TERRAIN", "VELOCITY_NEVEREXCEED", "STALL", "AIRBRAKELOCKED",
    "TAKINGOFF", "USERSWUP", "USERSWMIDDLE", "USERSWDOWN",
};

constexpr std::string_view kSwitchOutputs[] = {
    "CIRCLING", "VELOCITY_MANOEUVERING", "VELOCITY_FLAP", "VELOCITY_AIRBRAKE", "VELOCITY_TERRAIN",
    "VELOCITY_NEVEREXCEED", "GEAR_LANDING", "FLAP_LANDING", "AIRBRAKE_TAKEOFF", "STALL",
};
// clang-format on

static_assert(std::size(kGlideComputerEvents) == kGlideComputerEventCount);

constexpr int kNamedNmeaEvents = 130;
// Within each half of 64 numbers the inputs take bits 0 to 25 and the outputs bits 32 to 41.
constexpr int kFirstOutput = 32;
constexpr int kFirstUpEvent = 64;

/// Empty for a bit that no switch has.
std::string SwitchEventName(int id) {
  if (id >= 2 * kFirstUpEvent) return {};
  const std::string direction = id < kFirstUpEvent ? "DOWN" : "UP";
  // Number 67 is bit 3 of the upper half, "UP_IN_SC"; number 32 is "DOWN_OUT_CIRCLING".
  const int bit = id % kFirstUpEvent;
  if (bit < std::ssize(kSwitchInputs)) return direction + "_IN_" + std::string(kSwitchInputs[bit]);
  const int output = bit - kFirstOutput;
  // Bits 26 to 31 give a negative index, which has to be ruled out before the table is read.
  if (output >= 0 && output < std::ssize(kSwitchOutputs))
    return direction + "_OUT_" + std::string(kSwitchOutputs[output]);
  return {};
}

}  // namespace

std::optional<KeyCode> FindKeyCode(std::string_view name) {
  if (const auto* key = std::ranges::find(kKeys, name, &NamedKey::Name); key != std::end(kKeys)) return key->Key;
  if (CountCharacters(name) != 1) return std::nullopt;
  // Upper case makes "a" and "A" the same key. "1" gives the same code as "APP1".
  const std::string upper = ToUpper(name);
  std::string_view character = upper;
  return static_cast<KeyCode>(TakeCharacter(character));
}

std::optional<GlideComputerEvent> FindGlideComputerEvent(std::string_view name) {
  const auto* found = std::ranges::find(kGlideComputerEvents, name);
  if (found == std::end(kGlideComputerEvents)) return std::nullopt;
  return static_cast<GlideComputerEvent>(found - kGlideComputerEvents);
}

std::optional<NmeaEvent> FindNmeaEvent(std::string_view name) {
  int unused = 0;
  // The search has to start at 0, because the unused numbers are counted on the way: 26 is
  // "UNUSED_0", 42 is "UNUSED_6" and 90, the first gap of the upper half, is "UNUSED_28".
  for (int id = 0; id < kNamedNmeaEvents; ++id) {
    std::string event_name = SwitchEventName(id);
    if (event_name.empty()) event_name = "UNUSED_" + std::to_string(unused++);
    if (event_name == name) return NmeaEvent{id};
  }
  return std::nullopt;
}

}  // namespace orvane
