#pragma once

#include <string_view>

namespace orvane {

struct Layers;

// What the input events do. They run on the main thread with no lock held, and may open a dialog. A parameter that a
// handler does not know does nothing, unless it is said otherwise there.

// dialog_events.cpp
void OnBrightnessEvent(Layers& layers, std::string_view parameter);
void OnCalculatorEvent(Layers& layers, std::string_view parameter);
void OnChecklistEvent(Layers& layers, std::string_view parameter);
void OnWaypointDetailsEvent(Layers& layers, std::string_view parameter);
void RunAnalysisDialog(Layers& layers, std::string_view parameter);
void OnSetupEvent(Layers& layers, std::string_view parameter);
/// Any parameter that names no page opens all of them.
void OnStatusEvent(Layers& layers, std::string_view parameter);

// display_events.cpp
void OnFLARMRadarEvent(Layers& layers, std::string_view parameter);
void OnScreenModesEvent(Layers& layers, std::string_view parameter);
void OnUserDisplayModeForceEvent(Layers& layers, std::string_view parameter);

// glide_events.cpp
void OnAbortTaskEvent(Layers& layers, std::string_view parameter);
void OnAdjustForecastTemperatureEvent(Layers& layers, std::string_view parameter);
void OnArmAdvanceEvent(Layers& layers, std::string_view parameter);
void OnBallastEvent(Layers& layers, std::string_view parameter);
void OnBugsEvent(Layers& layers, std::string_view parameter);
void OnFlightModeEvent(Layers& layers, std::string_view parameter);

// instrument_events.cpp
void OnAdjustVarioFilterEvent(Layers& layers, std::string_view parameter);
void OnAudioDeadbandEvent(Layers& layers, std::string_view parameter);
void OnAutoLoggerEvent(Layers& layers, std::string_view parameter);
void OnLoggerEvent(Layers& layers, std::string_view parameter);
void OnSendNMEAEvent(Layers& layers, std::string_view parameter);
void OnSendNMEAPort1Event(Layers& layers, std::string_view parameter);
void OnSendNMEAPort2Event(Layers& layers, std::string_view parameter);
void OnSoundsEvent(Layers& layers, std::string_view parameter);

// map_events.cpp
void OnAirspaceDisplayModeEvent(Layers& layers, std::string_view parameter);
void OnClearWarningsOrTerrainTopologyEvent(Layers& layers, std::string_view parameter);
void OnDeclutterLabelsEvent(Layers& layers, std::string_view parameter);
void OnMarkLocationEvent(Layers& layers, std::string_view parameter);
void OnNearestAirspaceDetailsEvent(Layers& layers, std::string_view parameter);
void OnNearestWaypointDetailsEvent(Layers& layers, std::string_view parameter);
void OnPanEvent(Layers& layers, std::string_view parameter);
void OnSnailTrailEvent(Layers& layers, std::string_view parameter);
void OnTerrainTopologyEvent(Layers& layers, std::string_view parameter);
void OnZoomEvent(Layers& layers, std::string_view parameter);

// info_box_events.cpp
void OnAdjustWaypointEvent(Layers& layers, std::string_view parameter);
void OnChangeInfoBoxTypeEvent(Layers& layers, std::string_view parameter);
void OnDoInfoKeyEvent(Layers& layers, std::string_view parameter);
void OnMacCreadyEvent(Layers& layers, std::string_view parameter);
void OnSelectInfoBoxEvent(Layers& layers, std::string_view parameter);
void OnWindEvent(Layers& layers, std::string_view parameter);

// message_events.cpp
void OnBeepEvent(Layers& layers, std::string_view parameter);
void OnClearAirspaceWarningsEvent(Layers& layers, std::string_view parameter);
void OnClearStatusMessagesEvent(Layers& layers, std::string_view parameter);
void OnPlaySoundEvent(Layers& layers, std::string_view parameter);
void OnRepeatStatusMessageEvent(Layers& layers, std::string_view parameter);
void OnStatusMessageEvent(Layers& layers, std::string_view parameter);

// system_events.cpp
void OnDLLExecuteEvent(Layers& layers, std::string_view parameter);
void OnExitEvent(Layers& layers, std::string_view parameter);
void OnModeEvent(Layers& layers, std::string_view parameter);
void OnProfileLoadEvent(Layers& layers, std::string_view parameter);
void OnProfileSaveEvent(Layers& layers, std::string_view parameter);
void OnRunEvent(Layers& layers, std::string_view parameter);
void OnTaskLoadEvent(Layers& layers, std::string_view parameter);
void OnTaskSaveEvent(Layers& layers, std::string_view parameter);

}  // namespace orvane
