/*
 * Opens the two serial ports from the settings and reports what fails. RestartCommPorts chooses
 * which ports to open; OpenSerialPort looks up name and speed, opens the device and hands it over
 * to the SerialPort. A port that cannot be opened gives a status message and a line on stderr,
 * while the other two failures go through ReportError.
 */
#include "instruments/ports/comm_ports.h"

#include <fmt/core.h>

#include <cstdio>
#include <utility>

#include "core/prompts.h"
#include "core/settings.h"
#include "core/startup_log.h"
#include "core/status_messages.h"
#include "core/translation.h"
#include "platform/serial_device.h"

namespace orvane {

constexpr std::string_view kCannotOpenPort = "Unable to open port";

// Keeps the tables as long as the settings' ranges: a name or speed added on one side alone does
// not compile.
static_assert(kPortNames.size() == PortSettings::kPorts && kBaudRates.size() == PortSettings::kSpeeds);

CommPorts::CommPorts(const Settings& settings, Locks& locks, const RunState& run, StartupLog& log,
                     StatusMessages& messages, Questions& questions, const Translation& translation)
    : settings_(settings),
      log_(log),
      messages_(messages),
      questions_(questions),
      translation_(translation),
      ports_{SerialPort(locks, run), SerialPort(locks, run)} {}

void CommPorts::RestartCommPorts() {
  log_.WriteStartupLog("RestartCommPorts");
  // The flag falls before any port is tried, so a port that fails here is not tried again by a
  // later call.
  if (!std::exchange(ports_to_open_, false)) return;

  const auto& [first, second] = settings_.Ports;
  OpenSerialPort(ports_[0], first);
  // When both settings name the same port, the first takes it and the second stays closed.
  if (second.PortIndex != first.PortIndex) OpenSerialPort(ports_[1], second);
}

void CommPorts::OpenSerialPort(SerialPort& port, const PortSettings& chosen) {
  if (port.IsOpen()) return;
  // The index counts from 0 in table order, so 0 is "COM1:" and 10 is "COM0:". at() throws for an
  // index beyond the table.
  const std::string_view name = kPortNames.at(chosen.PortIndex);
  OpenedSerialDevice opened = OpenSerialDevice(name, kBaudRates.at(chosen.SpeedIndex));
  if (opened.Error == SerialError::CannotOpen) {
    const std::string detail = std::string(name) + " " + opened.Reason;
    messages_.ShowStatusMessage(kCannotOpenPort, detail);
    // The pilot who starts the program from a terminal looks there first.
    fmt::print(stderr, "Orvane: {} {}\n", translation_.TranslateText(kCannotOpenPort), detail);
  } else if (opened.Error == SerialError::SettingsRefused) {
    ReportError("Unable to Change Settings on Port", name);
  } else if (!port.Open(std::move(opened.Device))) {
    ReportError("Unable to Start RX Thread on Port", name);
  }
}

void CommPorts::ReportError(std::string_view text, std::string_view port_name) {
  questions_.Tell(translation_.TranslateText(text) + " " + std::string(port_name), "Error");
}

}  // namespace orvane
