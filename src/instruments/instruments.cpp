/*
 * Builds the instrument objects and connects them to the parser, the calculations and the polar.
 * The two hooks held by the glide side point back to this object, so the destructor removes them
 * before the members go.
 */
#include "instruments/instruments.h"

#include "core/core.h"
#include "glide/glide.h"

namespace orvane {

Instruments::Instruments(Core& core, Glide& glide, Questions& questions, Progress& progress)
    : Services{core.Settings, core.Conditions, core.Flight, core.State, core.Triggers,
               core.Events,   core.Messages,   progress,    core.Clock, glide.Polar},
      Ports(core.Settings, core.Locks, core.State, core.Log, core.Messages, questions, core.Translation),
      Flarm(core.Events),
      NmeaLog(core.Folder),
      Parser(Services, Flarm, NmeaLog),
      Devices(Services, Ports, Parser),
      GpsWatch(Services, Parser, Devices, core.Sound),
      Declarer(Devices, glide.Task, core.Settings, questions),
      Voice(core.Settings, core.Units, core.State, glide.Task, glide.AirspaceWarnings, Devices, core.Sound),
      FlightLog(core.Folder.GetDataPath(), core.Files, core.State, core.Messages),
      Logger(Services, FlightLog, glide.Task, questions, core.Activity),
      Replay(Services, FlightLog, glide.Statistics, questions),
      glide_(glide) {
  // Set here because the parser is built before the replay that it has to stop. The callback
  // passes on the access its caller already holds, rather than locking again.
  Parser.StopReplay = [this](FlightData::Access& flight) { Replay.StopReplayLocked(flight); };
  glide.Calculations.SetFixListener(this);
  glide.Polar.SetListener([this](const GlidePolar& polar) { Devices.SendVarioPolar(polar); });
}

Instruments::~Instruments() {
  // The receive threads reach most members, so they go first.
  Devices.CloseDevices();
  glide_.Polar.SetListener({});
  glide_.Calculations.SetFixListener(nullptr);
}

}  // namespace orvane
