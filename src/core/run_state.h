#pragma once

#include <cstdint>
#include <string>

#include "core/locks.h"
#include "core/shared.h"

namespace orvane {

/// The flight program listens to instruments; in the simulator the pilot steers a made-up glider.
enum class Edition { Flight, Simulator };

enum class StartupState { Starting, MessageLoopEntered, FirstFrameDrawn, Running };

enum class FlightDisplay { Climb = 1, Cruise, FinalGlide };
enum class ForcedDisplay { None, Climb, Cruise, FinalGlide };

/// What the program is doing right now, as flags that any thread may read. Each group says who writes it.
struct RunState {
  explicit RunState(Edition edition) : IsSimulator(edition == Edition::Simulator) {}

  /// Serial bytes, keys, buttons and queued events count only from here on.
  bool IsRunning() const { return ProgramStarted == StartupState::Running; }
  bool IsMapDrawingActive() const {
    return DrawingEnabled() && ProgramRunning && ProgramStarted != StartupState::Starting;
  }

  /// Changed only by the main thread, under the map-drawing lock, so that once it is cleared no frame is being drawn.
  /// The drawing thread reads it under that lock before it draws; anyone may read it without to ask whether to draw.
  bool DrawingEnabled() const { return drawing_enabled_; }
  void SetDrawingEnabled(bool enabled) REQUIRES(Locks::kMapDrawing) { drawing_enabled_ = enabled; }

  const bool IsSimulator;

  // The program's life: the main thread's start-up and shutdown, and the drawing thread when it has drawn the first
  // frame.
  Shared<StartupState> ProgramStarted = StartupState::Starting;
  /// From just before the message loop until the shutdown begins.
  Shared<bool> ProgramRunning;

  // The screen and the pilot's choices: the main thread.
  Shared<bool> SettingsDialogOpen;
  Shared<ForcedDisplay> ForcedDisplayMode = ForcedDisplay::None;
  Shared<bool> AuxiliaryInfoBoxes;
  Shared<bool> MapLabelsOff;
  Shared<bool> InfoBoxHasFocus;
  Shared<bool> VarioGaugeVisible;
  /// Bit n for screen button n.
  Shared<std::uint32_t> ShownScreenButtons;

  // The calculations: the calculation thread. The main thread also asks for a refresh of the infoboxes, and clears
  // InfoBoxRefreshPending when it has shown them.
  Shared<FlightDisplay> DisplayMode = FlightDisplay::Cruise;
  Shared<bool> InfoBoxRefreshPending;

  // The instruments. GpsDataReceived is set by every accepted sentence, on the receive threads, and cleared by the GPS
  // link watch on the main thread. The others are the main thread's, except that the calculation thread's automatic
  // logger also starts and stops the logger.
  Shared<bool> GpsDataReceived;
  Shared<bool> GpsConnected;
  Shared<bool> IsReplayRunning;
  Shared<bool> LoggerActive;
  /// While the logger is on and its records do not reach the disk. Written by whoever logs.
  Shared<bool> LoggerCannotWrite;

 private:
  Shared<bool> drawing_enabled_ = true;
};

/// Platform, version number and build date.
std::string VersionText();

/// Such as "1.0.0".
std::string VersionNumber();

}  // namespace orvane
