#include "app/replay_notes.h"

#include <algorithm>

#include "app/layers.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::string_view kAnyParameter = "*";

struct AllowedNote {
  std::string_view Event;
  /// Separated by "|".
  std::string_view Parameters = kAnyParameter;
  bool OpensDialog = false;
};

// A note may change what is shown and where the replayed flight is heading. It may not reach a program, a library, a
// file of its choice, the stored settings or an instrument, nor silence a warning. So what an instrument is told of
// (MacCready, bugs, ballast, the vario's sound) can only be shown, and "DoInfoKey", which can change it, is missing.
constexpr AllowedNote kAllowedNotes[] = {
    {"AbortTask"},
    {"AdjustForecastTemperature", "show"},
    {"AdjustWaypoint"},
    {"ArmAdvance"},
    {"Ballast", "show"},
    {"Beep"},
    {"Bugs", "show"},
    {"ClearStatusMessages"},
    {"DeclutterLabels"},
    {"FlightMode"},
    {"Logger", "show"},
    {"MacCready", "show|auto show"},
    {"MarkLocation", ""},
    {"Mode"},
    {"Pan"},
    {"RepeatStatusMessage"},
    {"ScreenModes"},
    {"SnailTrail"},
    {"Sounds", "show"},
    {"StatusMessage"},
    {"TerrainTopology"},
    {"UserDisplayModeForce"},
    {"Wind", "up|down|left|right"},
    {"Zoom"},
    {.Event = "Analysis", .OpensDialog = true},
    {.Event = "Checklist", .OpensDialog = true},
    {.Event = "NearestAirspaceDetails", .OpensDialog = true},
    {.Event = "NearestWaypointDetails", .OpensDialog = true},
    {.Event = "Status", .OpensDialog = true},
    {.Event = "WaypointDetails", .OpensDialog = true},
};

bool Covers(const AllowedNote& allowed, const ReplayNote& note) {
  if (allowed.Event != note.Event) return false;
  return allowed.Parameters == kAnyParameter || std::ranges::count(Split(allowed.Parameters, '|'), note.Parameter) > 0;
}

}  // namespace

void RunReplayNote(Layers& layers, const ReplayNote& note) {
  const auto* allowed = std::ranges::find_if(kAllowedNotes, [&](const AllowedNote& row) { return Covers(row, note); });
  if (allowed == std::end(kAllowedNotes)) return;
  // The replay goes on under a dialog, so a file could pile them up without end.
  if (allowed->OpensDialog && layers.Desktop.ModalWindow()) return;
  layers.Ui.Handlers.Run(note.Event, note.Parameter);
}

}  // namespace orvane
