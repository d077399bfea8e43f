/*
 * Builds the default input bindings from constant tables: the chain of events that a screen
 * button, a key or a glide computer event starts in a given mode. DefaultBindings reads the tables
 * in a fixed order: the menus, which make the modes, then a general Escape for those modes, then
 * the single keys, and last the glide computer events. MakeChain turns the text of a row into
 * linked events. Keys and glide computer events are stored by plain assignment, so a later row for
 * the same place replaces an earlier one.
 */
#include "ui/input/default_bindings.h"

#include <algorithm>

#include "util/text.h"

namespace orvane {
namespace {

/// Chains are written in running order, with "; " between the events. A row with nothing but its place hides that
/// button in its mode, and leaves the key to the default mode.
struct MenuRow {
  // Chains refer to modes by these names, so renaming a mode means changing its "Mode" events too.
  // Button 1 shows how pages follow one another: in default it runs "Mode Nav1", in Nav1 "Mode
  // Nav2" and in Nav2 "Mode default", so the third press is back at the start.
  std::string_view Mode;
  // Has to be 1 to 9, because DefaultBindings uses it less one as an index into kButtonKeys. That
  // string has no "5": location 4 goes with key "4", location 5 with "6" and location 9 with "0".
  int Location;
  // May be empty although the row has a chain: location 5 of the default mode has no text, yet its
  // key "6" gets "Mode default; Setup Basic". The "$(...)" parts are handed on from here as they
  // stand.
  std::string_view Label;
  std::string_view Chain;
};

// clang-format off
constexpr MenuRow kMenus[] = {
    {"default", 1}, {"default", 2}, {"default", 3}, {"default", 4},
    {"default", 1, "", "Mode Nav1"},
    {"default", 2, "", "Mode Display1"},
    {"default", 3, "", "Mode Config1"},
    {"default", 4, "", "Mode Info1"},
    {"default", 5, "", "Mode default; Setup Basic"},
    {"default", 6, "$(CheckTaskResumed)$(CheckTask)", "Calculator"},
    {"default", 7, "$(CheckTaskResumed)$(CheckWaypointFile)", "Mode default; Setup Task"},
    {"default", 8, "", "MarkLocation"},
    {"default", 9, "$(CheckTaskResumed)$(CheckTask)", "ArmAdvance toggle; ArmAdvance show"},

    {"Nav1", 2}, {"Nav1", 3}, {"Nav1", 4},
    {"Nav1", 1, "Nav", "Mode Nav2"},
    {"Nav1", 5, "Task\nCalc$(CheckTaskResumed)$(CheckTask)", "Mode default; Calculator"},
    {"Nav1", 6, "$(CheckTaskResumed)$(CheckTask)Advance\n$(AdvanceArmed)",
     "Mode default; ArmAdvance toggle; ArmAdvance show"},
    {"Nav1", 7, "$(WaypointPrevious)", "AdjustWaypoint previous"},
    {"Nav1", 8, "$(WaypointNext)", "AdjustWaypoint next"},
    {"Nav1", 9, "Waypoint\nLookup$(CheckWaypointFile)", "WaypointDetails select; Mode default"},

    {"Nav2", 2}, {"Nav2", 3}, {"Nav2", 4},
    {"Nav2", 1, "Nav", "Mode default"},
    {"Nav2", 5, "$(CheckTaskResumed)Task\nEdit$(CheckWaypointFile)", "Mode default; Setup Task"},
    {"Nav2", 6, "$(CheckTaskResumed)Task\nSave", "TaskSave persist/Default.tsk; StatusMessage Task saved"},
    {"Nav2", 7, "Task\n$(TaskAbortToggleActionName)$(CheckWaypointFile)", "AbortTask toggle; Mode default"},
    {"Nav2", 8, "$(CheckTaskResumed)$(CheckTask)Final\n$(FinalForceToggleActionName)", "FlightMode finalglide toggle"},
    {"Nav2", 9, "$(CheckTask)Target", "Mode default; Setup Target"},

    {"Display1", 1}, {"Display1", 3}, {"Display1", 4},
    {"Display1", 2, "Display", "Mode Display2"},
    {"Display1", 5, "Zoom\nIn", "Zoom in"},
    {"Display1", 6, "Zoom\nOut", "Zoom out"},
    {"Display1", 7, "Mark\nDrop", "MarkLocation; Logger note Mark; StatusMessage Dropped marker; Mode default"},
    {"Display1", 8, "Full Scrn\n$(FullScreenToggleActionName)", "Mode default; ScreenModes togglefull"},
    {"Display1", 9, "Pan\nOn", "Pan supertoggle; Pan show"},

    {"Display2", 1}, {"Display2", 3}, {"Display2", 4},
    {"Display2", 2, "Display", "Mode default"},
    {"Display2", 5, "Zoom\n$(ZoomAutoToggleActionName)", "Zoom auto toggle; Zoom auto show"},
    {"Display2", 6, "Trail\n$(SnailTrailToggleName)", "SnailTrail toggle; SnailTrail show"},
    {"Display2", 7, "$(TerrainTopologyToggleName)", "TerrainTopology toggle; TerrainTopology show"},
    {"Display2", 8, "Bright", "Brightness"},
    {"Display2", 9, "Labels\n$(MapLabelsToggleActionName)", "DeclutterLabels toggle; DeclutterLabels show"},

    {"Config1", 1}, {"Config1", 2}, {"Config1", 4},
    {"Config1", 3, "Config", "Mode Config2"},
    {"Config1", 5, "MacCready\n+", "MacCready up"},
    {"Config1", 6, "MacCready\n-", "MacCready down"},
    {"Config1", 7, "$(CheckAutoMc)MacCready\n$(MacCreadyToggleActionName)",
     "MacCready auto toggle; MacCready auto show"},
    {"Config1", 8, "Setup\nBasic", "Mode default; Setup Basic"},
    {"Config1", 9, "Setup\nWind", "Mode default; Setup Wind"},

    {"Config2", 1}, {"Config2", 2}, {"Config2", 4},
    {"Config2", 3, "Config", "Mode default"},
    {"Config2", 5, "Vario/", "Mode Vario1"},
    {"Config2", 6, "Setup\nSystem$(CheckSettingsLockout)", "Mode default; Setup System"},
    {"Config2", 7, "Settings\nAirspace$(CheckAirspace)", "Mode default; Setup Airspace"},
    {"Config2", 8, "Logger\n$(LoggerActive)", "Logger toggle ask; Logger show"},
    {"Config2", 9, "Logger\nReplay$(CheckReplay)", "Mode default; Setup Replay"},

    {"Info1", 1}, {"Info1", 2}, {"Info1", 3},
    {"Info1", 4, "Info", "Mode Info2"},
    {"Info1", 5, "$(CheckTask)Waypoint\nDetails", "Mode default; WaypointDetails current; Mode default"},
    {"Info1", 6, "$(CheckWaypointFile)Nearest\nWaypoint", "NearestWaypointDetails aircraft; Mode default"},
    {"Info1", 7, "Nearest\nAirspace$(CheckAirspace)", "NearestAirspaceDetails; Mode default"},
    {"Info1", 8, "Check\nlist", "Mode default; Checklist"},
    {"Info1", 9, "Analysis", "Mode default; Analysis"},

    {"Info2", 1}, {"Info2", 2}, {"Info2", 3},
    {"Info2", 4, "Info", "Mode default"},
    {"Info2", 5, "Status", "Mode default; Status all"},
    {"Info2", 6, "Weather", "Mode default; Setup Weather"},
    {"Info2", 7, "Team\nCode", "Mode default; Setup Teamcode"},
    {"Info2", 8, "Aux Info\n$(AuxInfoToggleActionName)", "ScreenModes toggleauxiliary"},
    {"Info2", 9, "Message\nRepeat", "RepeatStatusMessage"},

    {"Exit", 1}, {"Exit", 2}, {"Exit", 3},
    {"Exit", 1, "Menu", "Mode Menu"},
    {"Exit", 5}, {"Exit", 6}, {"Exit", 7}, {"Exit", 8},

    {"Menu", 1, "Nav", "Mode Nav1"},
    {"Menu", 2, "Display", "Mode Display1"},
    {"Menu", 3, "Config", "Mode Config1"},
    {"Menu", 4, "Info", "Mode Info1"},
    {"Menu", 5}, {"Menu", 6}, {"Menu", 7},
    {"Menu", 8, "Cancel", "Mode default"},
    {"Menu", 9, "Exit", "Mode default; Exit system"},

    {"Vario1", 1}, {"Vario1", 2}, {"Vario1", 4},
    {"Vario1", 3, "Vario", "Mode Vario2"},
    {"Vario1", 5, "Airframe\nSwitches", "Mode default; Setup Switches"},
    {"Vario1", 6, "Setup Audio", "Setup Voice"},
    {"Vario1", 7, "Manual\nDemo", "AdjustVarioFilter xdemo"},
    {"Vario1", 8, "Setup\nStall", "StatusMessage Not yet implemented"},
    {"Vario1", 9, "Accel", "AdjustVarioFilter accel"},

    {"Vario2", 1}, {"Vario2", 2}, {"Vario2", 4},
    {"Vario2", 3, "Vario", "Mode default"},
    {"Vario2", 5, "Zero\nASI", "StatusMessage Vario ASI zeroed; AdjustVarioFilter zero"},
    {"Vario2", 6, "Accel\nZero", "StatusMessage Accelerometer leveled"},
    {"Vario2", 7, "Store", "StatusMessage Stored to EEPROM; AdjustVarioFilter save"},
    {"Vario2", 8, "Cruise\nDemo", "AdjustVarioFilter demostf"},
    {"Vario2", 9, "Climb\nDemo", "AdjustVarioFilter democlimb"},

    {"Preview", 1}, {"Preview", 2}, {"Preview", 3}, {"Preview", 4},
    {"Preview", 5, "Setup\nBasic", "Mode default; Setup Basic"},
    {"Preview", 6, "Task\nCalc$(CheckTaskResumed)$(CheckTask)", "Calculator"},
    {"Preview", 7, "$(CheckTaskResumed)Task\nEdit$(CheckWaypointFile)", "Mode default; Setup Task"},
    {"Preview", 8, "Mark\nLocation", "MarkLocation"},
    {"Preview", 9, "$(CheckTaskResumed)$(CheckTask)Advance\n$(AdvanceArmed)", "ArmAdvance toggle; ArmAdvance show"},

    {"pan", 1}, {"pan", 2}, {"pan", 3}, {"pan", 4},
    {"pan", 5, "Pan\nOff", "Pan supertoggle"},
    {"pan", 6, "Zoom\nin", "Zoom in"},
    {"pan", 7, "Zoom\nout", "Zoom out"},
    {"pan", 8, "Nearest\nWaypoint", "NearestWaypointDetails pan"},
    {"pan", 9, "", "Null"},

    {"infobox", 1, "", "Null"},
    {"infobox", 4, "", "Null"},
    {"infobox", 2, "", "Null"},
    {"infobox", 3, "", "Null"},
    {"infobox", 5}, {"infobox", 6}, {"infobox", 7}, {"infobox", 8}, {"infobox", 9},
};
// clang-format on

/// The key that goes with each screen button, from location 1.
constexpr std::string_view kButtonKeys = "123467890";

// Binds keys apart from those of the screen buttons. The modes named in kKeys also occur in
// kMenus; one that occurred only in kKeys would be made after the Escape loop, and so would miss
// the general Escape.
struct KeyRow {
  std::string_view Mode;
  KeyCode Key;
  std::string_view Chain;
};

/// In every mode but these, Escape leads back to the default mode.
constexpr std::string_view kModesThatKeepEscape[] = {"default", "pan", "infobox"};

// Default and pan have Escape rows here, which would replace the general Escape even if it had
// been set. Infobox has none, so it is the entry in kModesThatKeepEscape that leaves Escape
// unbound in that mode.
constexpr KeyRow kKeys[] = {
    {"default", kKeyReturn, "ClearStatusMessages; ClearAirspaceWarnings; FLARMRadar toggle"},
    {"default", kKeyEscape, "Mode Preview"},
    {"default", kKeyLeft, "MarkLocation"},
    {"default", kKeyUp, "Zoom in"},
    {"default", kKeyRight, "ScreenModes toggle"},
    {"default", kKeyDown, "Zoom out"},

    {"pan", kKeyEscape, "Pan supertoggle"},
    {"pan", kKeyLeft, "Pan left"},
    {"pan", kKeyUp, "Pan up"},
    {"pan", kKeyRight, "Pan right"},
    {"pan", kKeyDown, "Pan down"},

    {"infobox", kKeyReturn, "DoInfoKey return"},
    {"infobox", kKeyLeft, "DoInfoKey left"},
    {"infobox", kKeyUp, "DoInfoKey up"},
    {"infobox", kKeyRight, "DoInfoKey right"},
    {"infobox", kKeyDown, "DoInfoKey down"},
};

struct GlideComputerRow {
  GlideComputerEvent Event;
  std::string_view Chain;
  // Set for the two startup events, whose own chains are then followed by kKeyHints.
  bool ThenKeyHints = false;
};

constexpr GlideComputerRow kGlideComputerEvents[] = {
    {GlideComputerEvent::CommPortRestart, "StatusMessage Restarting Comm Ports"},
    {GlideComputerEvent::FlightModeFinalGlideTerrain, "StatusMessage Final Glide Through Terrain"},
    {GlideComputerEvent::FlightModeFinalGlideAbove, "StatusMessage Above Final Glide"},
    {GlideComputerEvent::FlightModeFinalGlideBelow, "StatusMessage Below Final Glide"},
    {GlideComputerEvent::GpsConnectionWait, "StatusMessage Waiting for GPS Connection"},
    {GlideComputerEvent::GpsFixWait, "StatusMessage Waiting for GPS Fix"},
    {GlideComputerEvent::Landing, "AutoLogger stop; StatusMessage Landing"},
    {GlideComputerEvent::Takeoff, "StatusMessage Takeoff; AutoLogger start"},
    {GlideComputerEvent::TaskNextWaypoint, "StatusMessage Next turnpoint; Beep 1"},
    {GlideComputerEvent::TaskStart, "StatusMessage Task start; Beep 1"},
    {GlideComputerEvent::TaskFinish, "StatusMessage Task finish; Beep 1"},
    {GlideComputerEvent::ArmReady, "StatusMessage In sector, arm advance when ready; Beep 1"},
    {GlideComputerEvent::StartupReal, "TaskLoad Default.tsk", true},
    {GlideComputerEvent::StartupSimulator, "TaskLoad Default.tsk; StatusMessage Simulator: Drag mouse to move glider",
     true},
};

// Six messages in one chain. The language joins the adjacent literals into a single text, so each
// but the last has to end with a semicolon; without it, two messages would become one event.
constexpr std::string_view kKeyHints =
    "StatusMessage Keys 1 NAV 2 DISPLAY 3 CONFIG 4 INFO; "
    "StatusMessage Keys 67890 are horizontal buttons; "
    "StatusMessage Key up and down to move selector in dialogs; "
    "StatusMessage Key left and right to modify values in dialogs; "
    "StatusMessage Key enter to press selected button in dialogs; "
    "StatusMessage Key escape to leave dialogs";

// Returns the first event of the text, linked through the others to the chain passed in, which is
// what runs afterwards. If the text yields no events, that chain comes back unchanged.
EventChain MakeChain(InputBindings& bindings, std::string_view text, EventChain chain = nullptr) {
  // A semicolon separates events wherever it stands, so a message cannot contain one. Commas are
  // free, as in "In sector, arm advance when ready".
  const std::vector<std::string_view> events = TokenizeString(text, ";");
  // Goes from the last event to the first, because MakeEvent is given the chain that follows. For
  // "Takeoff; Landing" it would make Landing first, with the passed chain behind it, and then
  // Takeoff with Landing behind that.
  for (auto each = events.rbegin(); each != events.rend(); ++each) {
    // The blank after a semicolon has to go before the name is cut off: in " Setup Basic" the
    // first blank is at 0, which would leave the name empty.
    const std::string_view event = Trim(*each);
    // "StatusMessage Task saved" gives the name "StatusMessage" and the argument "Task saved". In
    // "Calculator" no blank is found, so the name is the whole event and the argument is empty.
    const std::string_view name = event.substr(0, event.find(' '));
    chain = bindings.MakeEvent(name, TrimLeft(event.substr(name.size())), chain);
  }
  return chain;
}

}  // namespace

InputBindings DefaultBindings() {
  InputBindings bindings;
  for (const MenuRow& row : kMenus) {
    InputMode& mode = *bindings.FindOrMakeMode(row.Mode);
    const EventChain chain = MakeChain(bindings, row.Chain);
    // The label and the key below get the same chain, so the button and its key do the same thing.
    mode.MakeLabel({std::string(row.Label), row.Location, chain});
    // Locations 1 to 4 of the default mode come twice in kMenus, first bare and then with a chain.
    // The second assignment is the one that stays, so key "1" ends up with "Mode Nav1"; with the
    // rows the other way round it would lose it.
    mode.Keys[kButtonKeys[row.Location - 1]] = chain;
  }
  // Has to follow the menus, since it reaches only modes that exist by now. The names come from
  // the list being walked, so FindOrMakeMode has no new mode to add during the loop. Preview is
  // one of the modes served here: Escape leads from default to Preview, and from there back again.
  for (const InputMode& mode : bindings.Modes()) {
    if (std::ranges::count(kModesThatKeepEscape, mode.Name) > 0) continue;
    bindings.FindOrMakeMode(mode.Name)->Keys[kKeyEscape] = MakeChain(bindings, "Mode default");
  }
  // Comes after the general Escape, so a row in kKeys has the last word on its key.
  for (const KeyRow& row : kKeys) bindings.FindOrMakeMode(row.Mode)->Keys[row.Key] = MakeChain(bindings, row.Chain);

  InputMode& default_mode = *bindings.FindOrMakeMode(InputBindings::kDefaultMode);
  // These events are bound in the default mode alone; the other modes get no entries for them
  // here.
  for (const GlideComputerRow& row : kGlideComputerEvents) {
    // The hints are made first and passed in as the tail, so they run after the row's own events.
    // StartupSimulator thus becomes eight events: the task load, its own message and the six
    // hints. Rows without hints end with null.
    default_mode.GlideComputerEvents[row.Event] =
        MakeChain(bindings, row.Chain, row.ThenKeyHints ? MakeChain(bindings, kKeyHints) : nullptr);
  }
  return bindings;
}

}  // namespace orvane
