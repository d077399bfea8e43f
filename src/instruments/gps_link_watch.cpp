/*
 * Watches for lost GPS data and lost fixes by comparing each check with the one before. Check
 * picks the active receiver and reads the shared state under the flight-data lock, then lets
 * OnData or OnSilence decide after releasing it. Their flags make sure that a lasting loss is
 * announced once.
 */
#include "instruments/gps_link_watch.h"

#include <utility>

#include "core/event_queue.h"
#include "core/flight_data.h"
#include "core/run_state.h"
#include "core/trigger.h"
#include "instruments/devices.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/nmea_parser.h"
#include "platform/sound.h"

namespace orvane {

bool GpsLinkWatch::Check() {
  RunState& run = services_.Run;
  bool received = false;
  bool no_fix = false;
  {
    auto flight = services_.Flight.Lock();
    parser_.SelectActiveGPS(flight);
    // Reads and clears the flag in one step, so data arriving just afterwards counts for the next
    // check.
    received = run.GpsDataReceived.Exchange(false);
    if (received) run.GpsConnected = true;
    if (!run.GpsConnected) flight.Sensor().NoFix = true;
    no_fix = flight.Sensor().NoFix;
  }
  const bool warned = received ? OnData(no_fix) : OnSilence();
  last_gps_data_received_ = received;
  return warned;
}

bool GpsLinkWatch::OnData(bool no_fix) {
  if (!last_gps_data_received_) {
    // A receiver that has just come back gets one more period in which to find its fix.
    if (std::exchange(gps_connection_warned_, false)) services_.Wake.NewFixAvailable.Raise();
    return false;
  }
  if (std::exchange(gps_fix_warned_, no_fix) == no_fix) return false;
  services_.Wake.NewFixAvailable.Raise();
  if (no_fix) Warn(GlideComputerEvent::GpsFixWait);
  return no_fix;
}

bool GpsLinkWatch::OnSilence() {
  // One silent period is tolerated.
  if (last_gps_data_received_) return false;

  services_.Run.GpsConnected = false;
  services_.Wake.NewFixAvailable.Raise();
  devices_.DeviceHandleNoData();
  // Forgotten during silence, so a receiver that returns without a fix is warned about afresh.
  gps_fix_warned_ = false;
  if (std::exchange(gps_connection_warned_, true)) return false;
  Warn(GlideComputerEvent::GpsConnectionWait);
  return true;
}

void GpsLinkWatch::Warn(GlideComputerEvent event) {
  services_.Events.QueueGlideComputerEvent(event);
  sound_.PlayWarningBeep();
}

}  // namespace orvane
