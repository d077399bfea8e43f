#pragma once

#include <string>

#include "core/shared.h"

namespace orvane {

/// The flight program listens to instruments; in the simulator the pilot steers a made-up glider.
enum class Edition { Flight, Simulator };

enum class StartupState { Starting, MessageLoopEntered, FirstFrameDrawn, Running };

enum class FlightDisplay { Climb = 1, Cruise, FinalGlide };
enum class ForcedDisplay { None, Climb, Cruise, FinalGlide };

/// What the program is doing right now, as flags that any thread may read and write.
struct RunState {
  explicit RunState(Edition edition) : IsSimulator(edition == Edition::Simulator) {}

  /// Serial bytes, keys, buttons and queued events count only from here on.
  bool IsRunning() const { return ProgramStarted == StartupState::Running; }
  bool IsMapDrawingActive() const {
    return DrawingEnabled && ProgramRunning && ProgramStarted != StartupState::Starting;
  }

  const bool IsSimulator;

  Shared<StartupState> ProgramStarted = StartupState::Starting;
  /// From just before the message loop until the shutdown begins.
  Shared<bool> ProgramRunning;
  Shared<bool> DrawingEnabled = true;
  Shared<bool> SettingsDialogOpen;

  /// Chosen by the calculation thread.
  Shared<FlightDisplay> DisplayMode = FlightDisplay::Cruise;
  Shared<ForcedDisplay> ForcedDisplayMode = ForcedDisplay::None;
  Shared<bool> InfoBoxRefreshPending;
  Shared<bool> AuxiliaryInfoBoxes;
  Shared<bool> MapLabelsOff;
  Shared<bool> InfoBoxHasFocus;
  Shared<bool> VarioGaugeVisible;

  /// Set by every accepted sentence and cleared by the GPS link watch.
  Shared<bool> GpsDataReceived;
  Shared<bool> GpsConnected;
  Shared<bool> IsReplayRunning;
  Shared<bool> LoggerActive;
};

/// Platform, version number and build date.
std::string VersionText();

}  // namespace orvane
