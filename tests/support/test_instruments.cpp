/*
 * Connects two ports to scripted instruments, in memory or through a pseudo-terminal, and feeds
 * them lines with a checksum. The device names, the expected greetings and both connections have
 * to be in place before InitDevices runs, since installing a driver may already send its greeting.
 */
#include "support/test_instruments.h"

#include <fmt/core.h>

#include "platform/serial_device.h"

namespace orvane {

TestInstruments::TestInstruments(std::string_view device_a, std::string_view device_b, Cable cable)
    : Instruments(*this, Glide, Pilot, Pilot) {
  const auto connect = [&](int port, ScriptedInstrument& unit, std::string_view device) {
    Settings.Ports[port].Device.Save(device);
    // These two are greeted as soon as they are installed.
    if (device == "CAI 302") unit.Expect("\x03LOG 0\r");
    if (device == "CAI GPS-NAV") unit.Expect("\x03NMEA\r");

    if (cable == Cable::InMemory) {
      Instruments.Ports[port].Attach(unit.InMemory(Time));
    } else {
      Instruments.Ports[port].Open(OpenSerialDevice(unit.OnPseudoTerminal(), 4800).Device);
    }
  };
  State.ProgramStarted = StartupState::Starting;
  connect(0, UnitA, device_a);
  connect(1, UnitB, device_b);
  Instruments.Devices.InitDevices();
  State.ProgramStarted = StartupState::Running;
}

void TestInstruments::Receive(std::string_view line, int port) { Instruments.Ports[port].Receive(WithChecksum(line)); }

std::string WithChecksum(std::string_view line) {
  unsigned char sum = 0;
  // The leading "$" or "!" is left out: "$AB" gives 0x41 ^ 0x42 = 0x03 and becomes "$AB*03". An
  // empty line makes substr throw.
  for (const char byte : line.substr(1)) sum ^= byte;
  return fmt::format("{}*{:02X}\r\n", line, sum);
}

}  // namespace orvane
