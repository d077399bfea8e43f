/*
 * Owns the instrument objects for as long as the program uses them, and passes each new fix on to
 * the flight log and the voice.
 */
#pragma once

#include "glide/fix_listener.h"
#include "instruments/devices.h"
#include "instruments/flarm.h"
#include "instruments/gps_link_watch.h"
#include "instruments/instrument_services.h"
#include "instruments/logger/flight_log.h"
#include "instruments/logger/flight_logger.h"
#include "instruments/nmea/nmea_log.h"
#include "instruments/nmea/nmea_parser.h"
#include "instruments/ports/comm_ports.h"
#include "instruments/replay/flight_replay.h"
#include "instruments/task_declarer.h"
#include "instruments/voice_announcer.h"

namespace orvane {

struct Core;
struct Glide;

/// The long-lived objects that deal with instruments. Each member may refer to those above it.
struct Instruments final : private FixListener {
  Instruments(Core& core, Glide& glide, Questions& questions, Progress& progress);
  // The callbacks set in the constructor capture this object's address, which a copy would not
  // share.
  Instruments(const Instruments&) = delete;
  ~Instruments() override;

  // Members are built in the order declared here, whatever the initialiser list says, and
  // destroyed in reverse.
  const InstrumentServices Services;
  CommPorts Ports;
  // The namespace is spelled out because the member's name hides the type's.
  orvane::Flarm Flarm;
  orvane::NmeaLog NmeaLog;
  NmeaParser Parser;
  orvane::Devices Devices;
  GpsLinkWatch GpsWatch;
  TaskDeclarer Declarer;
  VoiceAnnouncer Voice;
  orvane::FlightLog FlightLog;
  FlightLogger Logger;
  FlightReplay Replay;

 private:
  void LogFlightFix(const SensorData& sensor) override { FlightLog.LogFlightFix(sensor); }
  void UpdateVoiceAnnouncer(const SensorData&, const DerivedData& derived) override {
    Voice.UpdateVoiceAnnouncer(derived);
  }

  Glide& glide_;
};

}  // namespace orvane
