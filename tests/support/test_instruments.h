#pragma once

#include <string_view>

#include "instruments/instruments.h"
#include "support/scripted_instrument.h"
#include "support/test_glide.h"

namespace orvane {

/// A running glide computer whose two ports lead to stand-in instruments.
struct TestInstruments : TestGlide {
  enum class Cable { InMemory, PseudoTerminal };

  /// Installs the named drivers. In memory no thread runs; a pseudo-terminal is served by the port's real threads.
  explicit TestInstruments(std::string_view device_a = {}, std::string_view device_b = {},
                           Cable cable = Cable::InMemory);

  /// Hands a line to a port as its receive thread would, adding the checksum and the line end. `line` begins with its
  /// "$" or "!".
  void Receive(std::string_view line, int port = 0);
  SensorData Sensor() const { return Flight.CopySensor(); }

  ScriptedInstrument UnitA;
  ScriptedInstrument UnitB;
  orvane::Instruments Instruments;
};

/// The line with "*", its checksum and CR LF.
std::string WithChecksum(std::string_view line);

}  // namespace orvane
