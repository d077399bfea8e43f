/*
 * Rewrites the macros in a menu label into text that fits the present state, and works out whether
 * the label's action is available. ExpandLabelMacros cuts the text to length, tries the two
 * waypoint macros and then walks a table that pairs each macro name with a function. Those
 * functions only read the context and return a text with an availability flag; Apply puts the text
 * into the label and gathers the flags. Nothing is kept between calls, so the result depends on
 * the arguments alone.
 */
#include "display/label_macros.h"

#include <limits>

#include "core/run_state.h"
#include "core/settings.h"
#include "core/translation.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxLabelLength = 99;

using Context = const LabelContext&;

// Without an active point this is -1, so offset 0 is never valid and offset 1 asks about task
// point 0.
int ActivePoint(Context c) { return c.ActiveTaskPoint.value_or(-1); }

/// Whether the task point this far from the active one is valid.
bool HasPoint(Context c, int offset) {
  // The range check must come before the shift, since shifting by a negative count or by the full
  // width of the type is undefined. With points 0 to 2 valid the mask is 7: from active point 2,
  // offset 0 gives 7 >> 2 & 1 = 1, and offset 1 gives 7 >> 3 & 1 = 0.
  const int point = ActivePoint(c) + offset;
  return point >= 0 && point < std::numeric_limits<unsigned>::digits && (c.ValidTaskPoints >> point & 1);
}

// The text looks two points ahead and the availability one. With points 0 to 2 valid and point 1
// active, point 3 is missing, so the label names the finish, yet point 2 exists and the action is
// available. From point 2 the text is the same but unavailable.
ExpandedLabel WaypointNext(Context c) {
  const char* last = c.TaskAborted ? "Landpoint\nFurthest" : "Waypoint\nFinish";
  const char* next = c.TaskAborted ? "Landpoint\nNext" : "Waypoint\nNext";
  return {HasPoint(c, 2) ? next : last, !HasPoint(c, 1)};
}

// In an aborted task the text looks two points back and the availability one, so from point 1 it
// reads "Closest" and is available if point 0 is valid. Otherwise the cases depend on the index:
// point 1 leads to the start, and point 0 is unavailable unless there are alternate starts to
// cycle through.
ExpandedLabel WaypointPrevious(Context c) {
  if (c.TaskAborted) return {HasPoint(c, -2) ? "Landpoint\nPrevious" : "Landpoint\nClosest", !HasPoint(c, -1)};
  if (ActivePoint(c) == 1) return {"Waypoint\nStart"};
  if (ActivePoint(c) == 0 && c.AlternateStarts) return {"StartPoint\nCycle"};
  return {"Waypoint\nPrevious", ActivePoint(c) == 0};
}

ExpandedLabel AdvanceArmed(Context c) {
  // While the advance is armed, the label offers to cancel it in place of the given action.
  const auto armable = [&](const char* action) { return ExpandedLabel{c.AdvanceArmed ? "Cancel" : action}; };
  switch (c.Settings.AutoAdvance) {
    case AdvanceMode::Manual:
      return {"(manual)", true};
    case AdvanceMode::Arm:
      // No active point counts as -1 and is treated like the start here, whereas ArmStart below
      // tests for exactly 0 and then falls through to "(auto)".
      if (ActivePoint(c) <= 0) return armable("START");
      return HasPoint(c, 1) ? armable("TURN") : ExpandedLabel{"(finish)", true};
    case AdvanceMode::ArmStart:
      if (ActivePoint(c) == 0) return armable("START");
      if (ActivePoint(c) == 1) return armable("RESTART");
      break;
    case AdvanceMode::Auto:
      break;
  }
  // Reached in Auto mode, and in ArmStart once the active point is neither 0 nor 1, where there is
  // nothing to arm.
  return {"(auto)", true};
}

ExpandedLabel SnailTrailToggleName(Context c) {
  // Indexed by the present length, each entry names the one that follows it. The remainder keeps
  // the index inside the four entries: 3 gives "Off", and 4 would start again at "Long".
  constexpr const char* kNextLength[] = {"Long", "Short", "Full", "Off"};
  return {kNextLength[static_cast<unsigned>(c.Settings.SnailTrail.Get()) % std::size(kNextLength)]};
}

ExpandedLabel TerrainTopologyToggleName(Context c) {
  if (!c.Settings.DrawTerrain) return {c.Settings.DrawTopology ? "Terrain\nOn" : "Topology\nOn"};
  return {c.Settings.DrawTopology ? c.Texts.TranslateText("Terrain\nOff") : "Terrain\nTopology"};
}

// The empty text removes the macro from the label, so a check shows only through the availability.
ExpandedLabel Needs(bool condition) { return {"", !condition}; }
ExpandedLabel Either(bool condition, const char* yes, const char* no) { return {condition ? yes : no}; }
/// A switch is labelled with what pressing it will do.
ExpandedLabel Switch(bool on) { return Either(on, "Off", "On"); }
ExpandedLabel Mark(bool condition) { return Either(condition, "(*)", ""); }

// The mode is a template argument because the table holds plain function pointers, which cannot
// carry a captured value.
template <ForcedDisplay mode>
ExpandedLabel MarkDisplayMode(Context c) {
  return Mark(c.Run.ForcedDisplayMode == mode);
}

template <AirspaceAltitudeMode mode>
ExpandedLabel MarkAirspaceMode(Context c) {
  return Mark(c.Settings.AltitudeMode == mode);
}

template <TrailLength length>
ExpandedLabel MarkTrail(Context c) {
  return Mark(c.Settings.SnailTrail == length);
}

struct Macro {
  std::string_view Name;
  ExpandedLabel (*Expand)(Context);
};

// These two stay out of the table because the second is tried only when the first is not in the
// label.
constexpr Macro kWaypointNext{"$(WaypointNext)", WaypointNext};
constexpr Macro kWaypointPrevious{"$(WaypointPrevious)", WaypointPrevious};

// Applied from top to bottom, each to the text the earlier ones left. The enclosing "$(" and ")"
// keep a name from matching inside a longer one.
constexpr Macro kMacros[] = {
    {"$(AdvanceArmed)", AdvanceArmed},

    {"$(CheckReplay)", [](Context c) { return Needs(c.Run.IsReplayRunning || !c.Moving); }},
    {"$(CheckWaypointFile)", [](Context c) { return Needs(c.HasWaypoints); }},
    {"$(CheckSettingsLockout)", [](Context c) { return Needs(!c.Settings.LockSettingsInFlight || !c.Flying); }},
    {"$(CheckTaskResumed)", [](Context c) { return Needs(!c.TaskAborted); }},
    {"$(CheckTask)", [](Context c) { return Needs(HasPoint(c, 0)); }},
    {"$(CheckAirspace)", [](Context c) { return Needs(c.HasAirspace); }},
    {"$(CheckFLARM)", [](Context c) { return Needs(c.HasFlarm); }},
    {"$(CheckTerrain)", [](Context c) { return Needs(c.TerrainValid); }},
    {"$(CheckAutoMc)", [](Context) { return Needs(true); }},

    {"$(LoggerActive)", [](Context c) { return Either(c.Run.LoggerActive, "Stop", "Start"); }},
    {"$(SnailTrailToggleName)", SnailTrailToggleName},
    {"$(TerrainTopologyToggleName)", TerrainTopologyToggleName},
    {"$(TaskAbortToggleActionName)", [](Context c) { return Either(c.TaskAborted, "Resume", "Abort"); }},
    {"$(FinalForceToggleActionName)",
     [](Context c) {
       // The text still follows the present state when automatic forcing makes the action
       // unavailable.
       return ExpandedLabel{c.ForceFinalGlide ? "Unforce" : "Force", c.Settings.AutoForceFinalGlide};
     }},
    {"$(FullScreenToggleActionName)", [](Context c) { return Switch(c.FullScreen); }},
    {"$(ZoomAutoToggleActionName)", [](Context c) { return Either(c.Settings.AutoZoom, "Manual", "Auto"); }},
    {"$(TopologyToggleActionName)", [](Context c) { return Switch(c.Settings.DrawTopology); }},
    {"$(TerrainToggleActionName)", [](Context c) { return Switch(c.Settings.DrawTerrain); }},
    {"$(MapLabelsToggleActionName)", [](Context c) { return Switch(!c.Run.MapLabelsOff); }},
    {"$(MacCreadyToggleActionName)", [](Context c) { return Either(c.AutoMacCready, "Manual", "Auto"); }},
    {"$(AuxInfoToggleActionName)", [](Context c) { return Switch(c.Run.AuxiliaryInfoBoxes); }},
    {"$(FlarmDispToggleActionName)",
     [](Context c) { return Switch(c.Settings.EnableFLARMDisplay != FlarmDisplay::Off); }},

    {"$(DispModeClimbShortIndicator)", MarkDisplayMode<ForcedDisplay::Climb>},
    {"$(DispModeCruiseShortIndicator)", MarkDisplayMode<ForcedDisplay::Cruise>},
    {"$(DispModeAutoShortIndicator)", MarkDisplayMode<ForcedDisplay::None>},
    {"$(DispModeFinalShortIndicator)", MarkDisplayMode<ForcedDisplay::FinalGlide>},
    {"$(AirspaceModeAllShortIndicator)", MarkAirspaceMode<AirspaceAltitudeMode::AllOn>},
    {"$(AirspaceModeClipShortIndicator)", MarkAirspaceMode<AirspaceAltitudeMode::Clip>},
    {"$(AirspaceModeAutoShortIndicator)", MarkAirspaceMode<AirspaceAltitudeMode::Auto>},
    {"$(AirspaceModeBelowShortIndicator)", MarkAirspaceMode<AirspaceAltitudeMode::AllBelow>},
    {"$(AirspaceModeAllOffIndicator)", MarkAirspaceMode<AirspaceAltitudeMode::AllOff>},
    {"$(SnailTrailOffShortIndicator)", MarkTrail<TrailLength::Off>},
    {"$(SnailTrailLongShortIndicator)", MarkTrail<TrailLength::Long>},
    {"$(SnailTrailShortShortIndicator)", MarkTrail<TrailLength::Short>},
    {"$(SnailTrailFullShortIndicator)", MarkTrail<TrailLength::Full>},
};

/// False when the label does not use the macro.
bool Apply(const Macro& macro, Context context, ExpandedLabel& label) {
  // Leaving early also keeps a macro that is not in the label from affecting its availability.
  if (label.Text.find(macro.Name) == std::string::npos) return false;
  const ExpandedLabel expansion = macro.Expand(context);
  // The flags are joined with "or", so one failed check makes the whole label unavailable and no
  // later macro can undo that.
  label = {ReplaceAll(label.Text, macro.Name, expansion.Text), label.Unavailable || expansion.Unavailable};
  return true;
}

}  // namespace

ExpandedLabel ExpandLabelMacros(std::string_view text, const LabelContext& context) {
  // Cut before expansion, so a macro that straddles the limit loses its end, no longer matches and
  // stays as plain text.
  ExpandedLabel label{std::string(FirstCharacters(text, kMaxLabelLength))};
  if (!Apply(kWaypointNext, context, label)) Apply(kWaypointPrevious, context, label);
  for (const Macro& macro : kMacros) Apply(macro, context, label);
  // Expansion can lengthen the text, so the limit is applied a second time.
  label.Text.resize(FirstCharacters(label.Text, kMaxLabelLength).size());
  return label;
}

}  // namespace orvane
