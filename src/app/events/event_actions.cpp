/*
 * Links the name of each input event to the function that carries it out. The functions share one
 * signature, and apart from DoNothing they are defined elsewhere; here are only the table and the
 * loop that registers it. When an event comes, the registered closure calls its function with the
 * layers and the event's parameter. A new event needs a function of that signature and an entry in
 * the table.
 */
#include "app/events/event_actions.h"

#include "app/events/handlers.h"
#include "app/layers.h"

namespace orvane {
namespace {

// A plain function pointer is enough, since what a handler works on is passed to it as Layers;
// this also lets the table be constexpr.
struct EventAction {
  std::string_view Name;
  void (*Run)(Layers&, std::string_view parameter);
};

/// Binding a key to this keeps it from doing what it does in the default mode.
void DoNothing(Layers&, std::string_view) {}

// Events are registered under these names, so changing one breaks the input-event files that use
// it, while a function can be renamed freely. "MainMenu" and "Null" share DoNothing: both are
// registered, but have no effect.
constexpr EventAction kActions[] = {
    {"AbortTask", OnAbortTaskEvent},
    {"AdjustForecastTemperature", OnAdjustForecastTemperatureEvent},
    {"AdjustVarioFilter", OnAdjustVarioFilterEvent},
    {"AdjustWaypoint", OnAdjustWaypointEvent},
    {"AirspaceDisplayMode", OnAirspaceDisplayModeEvent},
    {"Analysis", RunAnalysisDialog},
    {"ArmAdvance", OnArmAdvanceEvent},
    {"AudioDeadband", OnAudioDeadbandEvent},
    {"AutoLogger", OnAutoLoggerEvent},
    {"Ballast", OnBallastEvent},
    {"Beep", OnBeepEvent},
    {"Brightness", OnBrightnessEvent},
    {"Bugs", OnBugsEvent},
    {"Calculator", OnCalculatorEvent},
    {"Checklist", OnChecklistEvent},
    {"ChangeInfoBoxType", OnChangeInfoBoxTypeEvent},
    {"ClearAirspaceWarnings", OnClearAirspaceWarningsEvent},
    {"ClearStatusMessages", OnClearStatusMessagesEvent},
    {"ClearWarningsOrTerrainTopology", OnClearWarningsOrTerrainTopologyEvent},
    {"DeclutterLabels", OnDeclutterLabelsEvent},
    {"DLLExecute", OnDLLExecuteEvent},
    {"DoInfoKey", OnDoInfoKeyEvent},
    {"Exit", OnExitEvent},
    {"FLARMRadar", OnFLARMRadarEvent},
    {"FlightMode", OnFlightModeEvent},
    {"Logger", OnLoggerEvent},
    {"MacCready", OnMacCreadyEvent},
    {"MainMenu", DoNothing},
    {"MarkLocation", OnMarkLocationEvent},
    {"Mode", OnModeEvent},
    {"NearestAirspaceDetails", OnNearestAirspaceDetailsEvent},
    {"NearestWaypointDetails", OnNearestWaypointDetailsEvent},
    {"Null", DoNothing},
    {"Pan", OnPanEvent},
    {"PlaySound", OnPlaySoundEvent},
    {"ProfileLoad", OnProfileLoadEvent},
    {"ProfileSave", OnProfileSaveEvent},
    {"RepeatStatusMessage", OnRepeatStatusMessageEvent},
    {"Run", OnRunEvent},
    {"ScreenModes", OnScreenModesEvent},
    {"SelectInfoBox", OnSelectInfoBoxEvent},
    {"SendNMEA", OnSendNMEAEvent},
    {"SendNMEAPort1", OnSendNMEAPort1Event},
    {"SendNMEAPort2", OnSendNMEAPort2Event},
    {"Setup", OnSetupEvent},
    {"SnailTrail", OnSnailTrailEvent},
    {"Sounds", OnSoundsEvent},
    {"Status", OnStatusEvent},
    {"StatusMessage", OnStatusMessageEvent},
    {"TaskLoad", OnTaskLoadEvent},
    {"TaskSave", OnTaskSaveEvent},
    {"TerrainTopology", OnTerrainTopologyEvent},
    {"UserDisplayModeForce", OnUserDisplayModeForceEvent},
    {"WaypointDetails", OnWaypointDetailsEvent},
    {"Wind", OnWindEvent},
    {"Zoom", OnZoomEvent},
};

}  // namespace

void RegisterEventActions(Layers& layers) {
  for (const EventAction& action : kActions) {
    // The function pointer is copied into the closure, but layers is held by reference, so that
    // object must stay alive and in place for as long as events can arrive.
    layers.Ui.Handlers.Register(action.Name,
                                [&layers, run = action.Run](std::string_view parameter) { run(layers, parameter); });
  }
}

}  // namespace orvane
