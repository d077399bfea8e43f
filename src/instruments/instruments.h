#pragma once

#include "instruments/devices.h"
#include "instruments/flarm.h"
#include "instruments/gps_link_watch.h"
#include "instruments/instrument_services.h"
#include "instruments/nmea/nmea_log.h"
#include "instruments/nmea/nmea_parser.h"
#include "instruments/ports/comm_ports.h"
#include "instruments/task_declarer.h"
#include "instruments/voice_announcer.h"

namespace orvane {

struct Core;
struct Geodata;
struct Glide;

/// The long-lived objects that deal with instruments. Each member may refer to those above it.
struct Instruments {
  Instruments(Core& core, Geodata& geodata, Glide& glide, Questions& questions, Progress& progress);
  Instruments(const Instruments&) = delete;
  ~Instruments();

  const InstrumentServices Services;
  CommPorts Ports;
  orvane::Flarm Flarm;
  orvane::NmeaLog NmeaLog;
  NmeaParser Parser;
  orvane::Devices Devices;
  GpsLinkWatch GpsWatch;
  TaskDeclarer Declarer;
  VoiceAnnouncer Voice;
};

}  // namespace orvane
